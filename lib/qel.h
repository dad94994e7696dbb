// qel: strict reading of text files and reproducible random numbers, for the
// checkers, validators, interactors and test generators of programming-contest
// tasks. This header includes every layer of the library (lib/qel/).
#ifndef QEL_H
#define QEL_H

#include "qel/base.h"
#include "qel/checker.h"
#include "qel/coverage.h"
#include "qel/decimal.h"
#include "qel/extended.h"
#include "qel/interactor.h"
#include "qel/messages.h"
#include "qel/options.h"
#include "qel/pattern.h"
#include "qel/protocol.h"
#include "qel/rand_guard.h"
#include "qel/random.h"
#include "qel/reader.h"
#include "qel/scanner.h"
#include "qel/validator.h"
#include "qel/writer.h"

#endif  // QEL_H
