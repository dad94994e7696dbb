/*
 * Supplies the std::rand call that unit_main.cpp reaches through drawFromOtherUnit.
 */
#include <cstdlib>

#include "qel.h"

int drawFromOtherUnit() { return std::rand(); }
