// qel: strict reading of text files and reproducible random numbers, for the
// checkers, validators, interactors and test generators of programming-contest
// tasks. This header includes every layer of the library; a program includes
// it and nothing else. single_include/qel.h is the same library generated as
// one file (tools/amalgamate.py), for judges that take one.
//
// The layers, each a header in qel/ that compiles on its own and includes
// the layers below it that it uses, none that another of its includes brings
// (tests/layer_includes.py checks), in the order a reader learns them:
//   process     how a program ends: the one fatal path of programming
//               errors, the exit of failures, standard output checked at
//               the end of every program
//   base        version, platforms, every configuration macro, the checks
//               that hold in every build (QEL_DETAIL_CHECK) and those of the
//               speed tricks (QEL_DETAIL_DEBUG_CHECK, with QEL_DEBUG), the
//               character classes (isDigit, isWhitespace, ...)
//   detail/swar eight characters at a time in a 64-bit word
//   detail/bignum    unsigned numbers of any size (decimal, writer)
//   messages    every message, English and Polish, and the parsers' faults
//   reader      the character source: one buffer, lines and positions
//   detail/tokens    tokens and lines where they lie in the buffer
//   detail/integers  the integer parser: a magnitude and a sign, or a fault
//   extended    the x87 format's steps, in hardware or in integers
//   detail/reals     the real parser, in the x87 format's steps, or a fault
//   decimal     a real's text to the nearest double, exactly
//   coverage    the bounds asked and the values seen by named reads
//   pattern     the pattern language of Random::pattern and of readWord
//   scanner     the front over the parsers: layout, integers, reals, tokens
//               and lines, named reads; faults turned into messages
//   protocol    verdicts and the judges' protocols (the call, the report)
//   checker     the judge's three files as scanners; comparisons
//   interactor  the dialogue with the contestant's program
//   validator   a test's input, strictly
//   random      the generator and every draw built on it
//   writer      numbers and text written without printf
//   options     a generator's command line
//   rand_guard  rand stops a program that calls it
// Dependencies run downwards only, and a generator's layers (random, writer,
// options) do without the messages and the readers. Names that the reference
// documents are in qel::; everything else is in qel::detail, and CI fails on
// an undocumented name in qel:: (tools/public_names.py).
//
// Where to look:
//   a message's text        messages.h, the msg* tables (the docs' tables
//                           are checked against them)
//   a judge's protocol      protocol.h: Protocol, its row of statuses
//                           (JudgeRow), callOf* (which argument is which
//                           file) and quit* (how a verdict is reported);
//                           adding a judge adds one of each
//   how a program ends      process.h: abortWith, failWith, leave
//   a draw                  random.h, class Random; the published vectors
//                           are tests/random_vectors.txt
//   a speed trick           beside the code it speeds up, with its reason
//                           and a QEL_DETAIL_DEBUG_CHECK that recomputes it
//                           the plain way: the reader's bulk scans (reader.h),
//                           the parsers' eight-digit words (detail/), the
//                           generator's block of values (random.h)
#ifndef QEL_H
#define QEL_H

// In the layers' order, which the one-file form keeps, not sorted.
// clang-format off
#include "qel/process.h"
#include "qel/base.h"
#include "qel/detail/swar.h"
#include "qel/detail/bignum.h"
#include "qel/messages.h"
#include "qel/reader.h"
#include "qel/detail/tokens.h"
#include "qel/detail/integers.h"
#include "qel/extended.h"
#include "qel/detail/reals.h"
#include "qel/decimal.h"
#include "qel/coverage.h"
#include "qel/pattern.h"
#include "qel/scanner.h"
#include "qel/protocol.h"
#include "qel/checker.h"
#include "qel/interactor.h"
#include "qel/validator.h"
#include "qel/random.h"
#include "qel/writer.h"
#include "qel/options.h"
#include "qel/rand_guard.h"
// clang-format on

#endif  // QEL_H
