// One of two translation units that both include the header: they must link
// together, and the guard must hold in the other one.
#include "qel.h"

int drawFromOtherUnit();

int main() {
  qel::Random r(1);
  return drawFromOtherUnit() + static_cast<int>(r.randUInt() & 0);
}
