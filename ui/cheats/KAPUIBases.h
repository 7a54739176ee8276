/*
 * Gives models, views and controllers the same three setup and event hooks, empty by default so
 * that a subclass overrides just those it needs; CheatsMenuModel overrides none.
 */
#pragma once

#include "engine/core/Behaviour.h"

// The cheats library's own small model-view-controller bases.
class KAPUIModel : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}
};

class KAPUIView : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}
};

class KAPUIController : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}
};
