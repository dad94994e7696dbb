// An interactor for the tests of the interaction front end; the input's
// first word chooses what it does:
//   handover  reads a number from the contestant and leaves judging it to a
//             checker (report);
//   answer    reads a number and judges it against the answer file;
//   close     sends "bye", closes the channel, then reads what the
//             contestant says once its input has ended;
//   exit      leaves by exit(0), without a verdict.
#include <cstdlib>
#include <string>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Interactor judge(argc, argv);
  const std::string mode = judge.input.readToken();
  if (mode == "handover") {
    const long long k = judge.contestant.readTokenLL(0, 100);
    judge.report("%lld\n", k);
    qel::accept("%lld handed over", k);
  }
  if (mode == "answer") {
    const long long expected = judge.answer().readTokenLL(0, 100);
    const long long found = judge.contestant.readTokenLL(0, 100);
    if (found != expected) qel::wrongAnswer("expected %lld, found %lld", expected, found);
    qel::accept("%lld as the answer says", found);
  }
  if (mode == "exit") std::exit(0);
  judge.send("bye\n");
  judge.closeChannel();
  std::string said;
  judge.contestant.readLine(said);
  qel::accept("the contestant said: %s", said.c_str());
}
