#pragma once

#include "engine/core/Event.h"

// A manager the preloader starts explicitly. It raises OnInitialized when it is ready, which
// may be later than Initialize returns.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    engine::Event<> OnInitialized;

    virtual void Initialize() = 0;
};
