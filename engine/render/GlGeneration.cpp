/*
 * Keeps a process-wide counter, starting at 1, which any thread can read or raise without a lock.
 */
#include "engine/render/GlGeneration.h"

#include <atomic>

namespace eng::gl {
namespace {
std::atomic<unsigned> g_generation{1};
}

unsigned generation() { return g_generation.load(std::memory_order_relaxed); }

void startNewGeneration() { g_generation.fetch_add(1, std::memory_order_relaxed); }

}  // namespace eng::gl
