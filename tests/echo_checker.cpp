// A checker whose wrong-answer message is the contestant's output, byte for
// byte: for the reports' escaping of any message.
#include <string>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  std::string message;
  while (!check.output.isEOF()) message += check.output.readChar();
  qel::quit(qel::WRONG_ANSWER, 0, message);
}
