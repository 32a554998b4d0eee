#pragma once
// What every headless run of the game needs before its first screen, for the game's test
// harness and the benchmarks: the picture decoders, the texture-archive key, a fresh session
// and profile, the generator seeded with 0 (GameStart::launch) and the game's search paths and
// shared sheets (WPSplash::prepareEngine). Call it after the headless engine is made.
namespace gametest {

void startGameResources();

} // namespace gametest
