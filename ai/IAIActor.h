#pragma once

#include "common/IIDEquatable.h"

namespace AISystem {

// Something the AI manager can drive: it hands over the object played and registers itself.
template <class T>
class IAIActor : public IIDEquatable {
public:
    virtual T* AIActor() = 0;
    virtual void RegisterAIActor() = 0;
    virtual void UnregisterAIActor() = 0;
};

}  // namespace AISystem
