/*
 * Fills a page from one tutorial element, skipping a widget that is missing.
 */
#include "ui/tutorial/TutorialPage.h"

void TutorialPage::SetInfo(const TutorialElement& element) {
    if (infoImage != nullptr) infoImage->SetSprite(element.ImgTexture());
    if (dscLocalizedText != nullptr) dscLocalizedText->SetLocalizedKey(element.DscKey());
}
