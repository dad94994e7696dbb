// The rand call comes from a shared library: the program's own definition must
// be the one the dynamic linker binds it to.
#include "qel.h"

extern "C" int libraryDraw(void);

int main() { return libraryDraw(); }
