#pragma once
// GL names made on an earlier context must not be deleted on a later one:
// the new context may have handed the same number out again. Whatever keeps
// a GL name notes the generation it was made in; every lost context starts
// a new one.
namespace eng::gl {

unsigned generation();
void startNewGeneration();

}  // namespace eng::gl
