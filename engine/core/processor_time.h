#pragma once
// Processor time the calling thread has used so far, in seconds. On a shared machine the wall
// clock also counts the turns other processes had on the core; this does not, so per-frame costs
// are measured with it.
namespace aegis {

double threadProcessorSeconds();

}  // namespace aegis
