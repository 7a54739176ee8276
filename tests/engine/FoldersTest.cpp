/*
 * Checks how the game's folders are chosen from environment variables and what they fall back to,
 * and that asking for a writable folder creates it. A table of folder kinds is crossed with a
 * table of variable settings, so both kinds are held to the same order. The variables have to be
 * set before a folder is asked for, and they point into scratch folders to keep the user's own
 * files out of the tests.
 */
#include "engine/files/Folders.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Folders;

// One writable folder with the two variables that can move it. The fallback is relative to the
// home folder, and the function is stored rather than its result, so each case asks again under
// its own variables.
struct WritableKind {
    const char* name;
    const char* ownVariable;
    const char* xdgVariable;
    fs::path homeFallback;
    std::function<fs::path()> folder;
};

const std::vector<WritableKind>& WritableKinds() {
    static const std::vector<WritableKind> kinds = {
        {"persistent data", "CORVANE_DATA_HOME", "XDG_DATA_HOME", fs::path(".local") / "share" / "corvane",
         &Folders::PersistentDataPath},
        {"config", "CORVANE_CONFIG_HOME", "XDG_CONFIG_HOME", fs::path(".config") / "corvane", &Folders::ConfigPath},
    };
    return kinds;
}

// Which variables are set decides the folder: our own, then XDG (absolute only), then home.
TEST(FoldersTest, WritableFoldersFollowTheEnvironmentInOrderAndAreCreated) {
    struct Case {
        const char* name;
        const char* own;  // nullptr: unset; "{tmp}" stands for a scratch folder
        const char* xdg;
        const char* expected;  // "{home}": the home fallback of the kind
    };
    const std::vector<Case> cases = {
        {"own variable wins", "{tmp}/own", "{tmp}/xdg", "{tmp}/own"},
        {"xdg when own unset", nullptr, "{tmp}/xdg", "{tmp}/xdg/corvane"},
        {"empty own counts as unset", "", "{tmp}/xdg", "{tmp}/xdg/corvane"},
        {"home when nothing set", nullptr, nullptr, "{home}"},
        {"empty xdg counts as unset", nullptr, "", "{home}"},
        {"relative xdg is ignored", nullptr, "relative/xdg", "{home}"},
    };
    for (const WritableKind& kind : WritableKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            ScratchFolder scratch;
            // For the config kind "{home}" becomes home/.config/corvane inside the scratch folder.
            // The 5 is the length of "{tmp}"; text without a marker, such as the relative path,
            // passes unchanged.
            auto expand = [&](std::string text) {
                if (text == "{home}") return (scratch / "home" / kind.homeFallback).string();
                if (text.starts_with("{tmp}")) text.replace(0, 5, scratch.Path().string());
                return text;
            };
            ScopedEnvironment env;
            // Home is redirected in every case, as any of them could end up in the fallback.
            env.Set("HOME", (scratch / "home").string());
            for (auto [variable, value] : {std::pair{kind.ownVariable, c.own}, std::pair{kind.xdgVariable, c.xdg}}) {
                // Null and empty text are kept apart here: one removes the variable, the other
                // sets it to nothing, and both must lead to the same choice.
                if (value != nullptr) {
                    env.Set(variable, expand(value));
                } else {
                    env.Unset(variable);
                }
            }
            const fs::path expected = expand(c.expected);

            EXPECT_EQ(kind.folder(), expected);
            // Nothing in the test makes this folder, so it exists only because the call above
            // created it.
            EXPECT_TRUE(fs::is_directory(expected));
        }
    }
    // A relative XDG path, if used, would have left this folder in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(FoldersTest, AssetsVariableOverridesTheShippedDataFolder) {
    ScratchFolder scratch;
    ScopedEnvironment env;
    env.Set("CORVANE_ASSETS_DIR", scratch.Path().string());
    EXPECT_EQ(Folders::DataPath(), scratch.Path());
    EXPECT_EQ(Folders::StreamingAssetsPath(), scratch / "StreamingAssets");
}

// The build stages the content one folder above every binary, tests included.
TEST(FoldersTest, ShippedDataIsFoundBesideTheExecutable) {
    ScopedEnvironment env;
    // A value inherited from the shell would otherwise hide the shipped folder.
    env.Unset("CORVANE_ASSETS_DIR");
    const fs::path exe = Folders::ExecutableDirectory();
    ASSERT_FALSE(exe.empty());
    ASSERT_TRUE(fs::is_directory(exe.parent_path() / "data")) << "the build should stage data/";
    EXPECT_EQ(Folders::DataPath(), exe.parent_path() / "data");
}

TEST(FoldersTest, LogFileGoesIntoThePersistentFolder) {
    ScratchFolder scratch;
    ScopedEnvironment env;
    env.Set("CORVANE_DATA_HOME", (scratch / "data").string());
    ASSERT_TRUE(Folders::OpenLogFile());
    engine::Debug::Log("line for the log file");
    // Detaches the log file before it is read, so later log lines do not go into the scratch
    // folder.
    engine::Debug::SetLogFile({});

    std::ifstream file(scratch / "data" / "corvane.log");
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(contents.find("line for the log file"), std::string::npos);
}

}  // namespace
