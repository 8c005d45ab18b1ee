// A child process killed at a chosen step of its file writing. The program's own calls to
// write, pwrite, fsync, fdatasync, close and rename are routed here by the linker (--wrap,
// see CoupeAppels in tests/coupe/CMakeLists.txt) in the children only. Every step is a
// point before and after the call, and halfway through a write of more than one byte.
#pragma once

#include <functional>

// With HORAVOX_COUPE=N in the environment, the child sends itself SIGKILL at point N of
// those counted from now on; without it, nothing is killed.
void ArmeCoupe();
// The points passed since ArmeCoupe.
int PointsPasses();

// In the test's own process: at point `cible` of those counted from now on, `instantane` runs
// once instead of the kill (the test copies what is on disk then, which is what a kill
// there would leave). True once it has run.
void ArmeInstantane(int cible, std::function<void()> instantane);
bool InstantanePris();
// No more points counted.
void Desarme();
