// qel/rand_guard.h: the rand guard: rand stops a program that calls it.
#ifndef QEL_RAND_GUARD_H
#define QEL_RAND_GUARD_H

#include "qel/base.h"

// ---------------------------------------------------------------------------
// The rand guard. Every program that includes this header defines rand itself,
// so that a generator cannot silently draw from the C library's unseeded,
// platform-dependent sequence, directly or through std::random_shuffle.
//
// The definition is weak so that a program of several translation units, each
// including the header, links with one copy; "used" keeps it in every object
// file even where nothing calls it. An executable that defines a symbol the C
// library also defines exports it, so calls from shared libraries reach it too.
// It repeats the C library's own declaration: C linkage and, with glibc, the
// same noexcept (__THROW).
//
// BAPCtools warns about every line of a generator or validator that names
// rand, unless the line says "bt ignore": the definition's line does.
// ---------------------------------------------------------------------------

#ifdef __THROW
#define QEL_DETAIL_RAND_THROW __THROW
#else
#define QEL_DETAIL_RAND_THROW
#endif

// On Windows (PE-COFF) a weak definition gets a strong alias in every object
// file, named after another symbol of that file, and two files whose aliases
// share a name do not link; an inline function is one COMDAT copy for the
// whole program instead. Other compilers than g++ and
// clang++ get the inline form too.
#if defined(_WIN32) || !(defined(__GNUC__) || defined(__clang__))
#if defined(__GNUC__) || defined(__clang__)
#define QEL_DETAIL_RAND_DEFINITION inline __attribute__((used))
#else
#define QEL_DETAIL_RAND_DEFINITION inline
#endif
#else
#define QEL_DETAIL_RAND_DEFINITION __attribute__((weak, used))
#endif

extern "C" QEL_DETAIL_RAND_DEFINITION int rand(void) QEL_DETAIL_RAND_THROW {  // bt ignore
  static const char message[] = "DONT USE rand or random_shuffle!\nUse qel::Random class.\n";
  std::fwrite(message, 1, sizeof message - 1, stderr);
  std::exit(1);
}

#endif  // QEL_RAND_GUARD_H
