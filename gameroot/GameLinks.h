#pragma once

// The calls that go upward between the layers, installed once the whole game is at hand: the
// node owners' registration with the AI, and the AI's clock and scenario-loaded notice. The
// pop-ups need no installing: the game layer finds them among the live objects through the
// interfaces the pop-up manager implements (IResultPopUps, ILoadingPopUps).
//
// Installing again installs the same links; anything that assembles managers by hand (a tool,
// a test) installs them as the game's templates do.
class GameLinks {
public:
    static void Install();
};
