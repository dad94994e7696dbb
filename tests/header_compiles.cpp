// Built once per language standard: the header alone must compile cleanly.
#include "qel.h"

int qelHeaderCompiles(qel::Scanner& s) { return s.readInt(0, 1); }
