#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Checks a scenario folder the way the game will read it: every scenario manager's file is read
// with the game's own save code, then the map is checked against the sides and the node modes
// against the content. Every problem found is one line naming the file and the id:
//   - a folder larger than the game takes (ScenarioFolderCheck: a file above its byte limit, a
//     map above its node or connection limit) is that one problem, and nothing is read;
//   - a manager file missing, unreadable or damaged (with the reason the game gives);
//   - a side listed twice, a missing neutral side or player, a side's mode without a profile;
//   - a node whose side is missing from the parents file, or is not in that side's node list;
//     a node listed by a side but not on the map; a node id used twice;
//   - a node mode without a profile in the node content settings;
//   - a connection to a missing node, from a node to itself, or joining two nodes that another
//     connection already joins (in either direction: the map treats A-B and B-A as one pair);
//     a connection id used twice, or missing from its end nodes' lists, or listed by a node it
//     does not touch;
//   - AI settings for a side that is not a computer side of the parents file.
class ScenarioValidator {
public:
    struct Problem {
        // The file of the folder it is in ("MapManagerSave.corVane"); empty for the folder itself.
        std::string file;
        std::string what;

        // "<file>: <what>", or just what for the folder itself.
        std::string Text() const { return file.empty() ? what : file + ": " + what; }
    };

    struct Result {
        std::vector<Problem> problems;
        int sides = 0;
        int nodes = 0;
        int connections = 0;
        // Sides other than the neutral one and the player.
        int computerSides = 0;

        bool Ok() const { return problems.empty(); }
    };

    static Result Validate(const std::filesystem::path& scenarioFolder);
};
