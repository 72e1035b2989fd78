#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_ALLOCATORARENAS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_ALLOCATORARENAS_H_

namespace idcard {

// Lets the measuring threads share a few of the C library's allocation
// arenas: each thread would otherwise take an arena of its own and keep its
// peak in it, some 0.5 MiB a thread over the reader's own peak. Four arenas
// keep the tool's peak near the reader's at little cost in speed. Call it
// before the first thread starts; it does nothing where the C library has
// no such arenas.
void ShareAllocatorArenas();

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_ALLOCATORARENAS_H_
