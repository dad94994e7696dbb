/* Preloaded into a program to make every fclose report failure (after really
 * closing), when QEL_FAIL_FCLOSE is set. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int fclose(FILE* stream) {
  int (*real)(FILE*);
  void* symbol = dlsym(RTLD_NEXT, "fclose");
  memcpy(&real, &symbol, sizeof real); /* ISO C has no cast from object to function pointer */
  int result = real(stream);
  return getenv("QEL_FAIL_FCLOSE") != NULL ? EOF : result;
}
