#pragma once

// The marker base of every container of cheats. A container declares kTypeName and a static
// RegisterCheats(KAPCheatsRegistry&) that lists its operations.
class CheatBase {
public:
    virtual ~CheatBase() = default;
};
