#pragma once

#include <string>

// One page of a tutorial: a picture (a sprite under data/Images, "Tutorials/GameplayIntro1")
// and the text key of its description. The title key names the page for its authors only.
struct TutorialElement {
    std::string titleKey;
    std::string dscKey;
    std::string imgTexture;

    const std::string& TitleKey() const { return titleKey; }
    const std::string& DscKey() const { return dscKey; }
    const std::string& ImgTexture() const { return imgTexture; }
};
