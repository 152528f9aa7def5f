/*
 * Turns the arguments into either the go-ahead for the editor or an exit status, before the
 * terminal is taken over. The platform's parser first splits them into option codes and operands;
 * then --help or --version ends the run, the mouse setting is worked out, and last a FILE operand
 * moves the program into that file's directory. Complaints go to standard error, help and version
 * text to standard output.
 */
#include "shell/cmdline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cmdline.h"

namespace {

enum Option { kHelp = 256, kVersion, kNoMouse };
constexpr platform::LongOption kOptions[] = {
    {"help", kHelp}, {"version", kVersion}, {"no-mouse", kNoMouse}};

const char kUsage[] =
    "Usage: qav [--no-mouse] [FILE]\n"
    "       qav --help | --version\n";
const char kHelpText[] =
    "Edit a TIE Fighter mission file (*.tie) on the full 80x25 screen.\n"
    "\n"
    "With FILE, work in FILE's directory and open FILE there; a FILE that does not exist\n"
    "yet starts a new mission, which the first Save writes under that name.\n"
    "Without FILE, start with the banner and open a mission from the File menu.\n"
    "\n"
    "  --no-mouse  leave the mouse to the terminal (selecting text), as QAV_NO_MOUSE does\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Keys: F1 on the menu bar shows those of every screen; man qav describes them all.\n";
const char kVersionText[] = "qav (QAV) " QAV_VERSION "\n";

int WrongUse() {
  std::fputs(kUsage, stderr);
  return kExitWrongUse;
}

// --help and --version: the text on standard output, which must get there.
int Print(const char* text) {
  std::fputs(text, stdout);
  // The flush pushes buffered text out now, so that a full disk or a closed output gives a failing
  // exit status instead of passing unnoticed.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("qav: cannot write to standard output\n", stderr);
    return kExitWrongUse;
  }
  return kExitDone;
}

}  // namespace

int ReadCommandLine(int argc, char* const* argv, std::string* file, bool* mouse) {
  file->clear();
  std::vector<int> given;
  std::vector<std::string> operands;
  if (!platform::read_options("qav", argc, argv, kOptions, &given, &operands)) return WrongUse();
  // The first of --help and --version is done, whatever else the line holds.
  for (int option : given) {
    if (option == kNoMouse) continue;
    // The joined string is a temporary that lives until the end of this statement, so its c_str()
    // stays valid throughout Print.
    return Print(option == kHelp ? (std::string(kUsage) + kHelpText).c_str() : kVersionText);
  }
  if (mouse) {
    // A variable that is set but empty counts as unset; any other value, even 0, turns the mouse
    // off.
    const char* no_mouse = std::getenv("QAV_NO_MOUSE");
    *mouse = std::find(given.begin(), given.end(), kNoMouse) == given.end() &&
             (no_mouse == nullptr || *no_mouse == '\0');
  }
  if (operands.size() > 1) {
    std::fputs("qav: one file at most\n", stderr);
    return WrongUse();
  }
  if (operands.empty()) return kStartEditor;
  std::string reason;
  if (!platform::enter_directory_of(operands[0], file, &reason)) {
    std::fprintf(stderr, "qav: %s: %s\n", operands[0].c_str(), reason.c_str());
    file->clear();
    return kExitWrongUse;
  }
  return kStartEditor;
}
