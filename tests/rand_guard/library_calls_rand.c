/* A shared library that knows nothing of the guard and calls rand. */
#include <stdlib.h>

int libraryDraw(void) { return rand(); }
