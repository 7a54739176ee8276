/*
 * Pairs the cheats menu's model and view and passes setup, event attachment and detachment on to
 * both of them.
 */
#pragma once

#include "ui/cheats/KAPUIBases.h"

class CheatsMenuModel;
class CheatsMenuView;

class CheatsMenuController : public KAPUIController {
public:
    CheatsMenuModel* model = nullptr;
    CheatsMenuView* view = nullptr;

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

protected:
    void Start() override;
    void OnDestroy() override;
};
