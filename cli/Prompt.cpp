#include "cli/Prompt.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "cli/Terminal.h"
#include "i18n/Languages.h"

namespace velor::cli {

bool AnswerQuestion(TContext& ctx, int retry, int& asked, std::string& note) {
    // Every call counts in `asked`, including calls answered by `retry`. With retry 2, questions 0
    // and 1 get Yes and later ones get No. Retry 0 gives No to all of them without asking.
    const int number = asked++;
    if (retry >= 0) return number < retry;
    if (!InputIsTerminal()) {
        note = Text(sAnsweredNoWithoutTerminal);
        return false;
    }
    ctx.err << "[y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    // Only an answer starting with y, Y, t or T is Yes. An empty line or end of input is No.
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y' || answer[0] == 't' || answer[0] == 'T');
}

bool WaitForConfirmation(TContext& ctx, std::optional<int> seconds) {
    if (seconds) {
        ctx.err << FormatText(sVerifyWaiting, *seconds) << std::endl;
        // With a given number of seconds, the sleep itself counts as the confirmation, so the
        // result is always true. A value of 0 returns at once.
        std::this_thread::sleep_for(std::chrono::seconds(*seconds));
        return true;
    }
    if (!InputIsTerminal()) {
        ctx.err << Text(sConfirmWithoutTerminal) << std::endl;
        return false;
    }
    ctx.err << Text(sVerifyPressEnter) << std::endl;
    std::string line;
    // End of input is nobody pressing Enter.
    return bool(std::getline(std::cin, line));
}

}  // namespace velor::cli
