// The morvat command: a small host for the library.
#include <CLI/CLI.hpp>
#include <iostream>

#include "CommandError.h"
#include "Commands.h"

namespace {

// Shown below the help text, as the footer of the app.
constexpr char kExamples[] = R"(Examples:
  morvat format page.hocr                      print the text in reading order
  morvat format --outline scan.png             show columns, frames, tables and paragraphs
  morvat format -o book.store p1.hocr p2.hocr  keep the formatted document
  morvat show --draw pictures book.store       draw each of its pages into an SVG file
  morvat find book.store invoice total         list the places of these texts
  morvat redact book.store Smith -o new.store  black a name out of the text and the images
  morvat format --set Formatter.pf.rod.keepZoneOrder=true page.hocr)";

// Used for both `format` and `show`, which fill the same OutputOptions. The parser keeps
// references to the fields and writes to them during parse, so they must live until then.
void AddOutputOptions(CLI::App& command, OutputOptions& output) {
  command.add_flag("--outline", output.outline, "Print the structure instead of the text");
  command.add_option("--xml", output.xmlFile, "Also write the structure as XML")->type_name("FILE");
  command.add_option("--draw", output.drawDirectory, "Also draw each page into an SVG file")->type_name("DIR");
}

void AddFormatOptions(CLI::App& command, FormatOptions& options) {
  command
      .add_option("PAGE", options.pageFiles, "hOCR files or images (PNG, TIFF, JPEG); together they are one document")
      ->type_name("")
      ->required();
  command.add_option("-o,--output", options.storeFile, "Keep the document in a store file")->type_name("STORE");
  command.add_option("--settings", options.settingsFile, "Load a settings file")->type_name("FILE");
  // Each --set takes exactly one value. Otherwise an option that fills a vector would go on
  // collecting, and in `--set KEY=VALUE page.hocr` the page would be taken for a second
  // assignment.
  command.add_option("--set", options.assignments, "Change one setting; may be repeated")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
}

void AddSearchArguments(CLI::App& command, std::string& storeFile, std::vector<std::string>& texts) {
  command.add_option("STORE", storeFile, "The store file")->type_name("")->required();
  // Takes all the words after STORE: `find book.store invoice total` looks for two texts, not for
  // one phrase.
  command.add_option("TEXT", texts, "What to look for, in any case")->type_name("")->required();
}

int Fail(const std::string& text, int status) {
  std::cerr << "morvat: " << text << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  FormatOptions formatOptions;
  OutputOptions output;
  // Shared by show, find and redact, which is possible because at most one subcommand is accepted.
  std::string storeFile;
  std::vector<std::string> texts;
  std::string newFile;

  CLI::App app("Finds the structure and the reading order of recognised pages.", "morvat");
  app.set_version_flag("--version", "morvat " MORVAT_VERSION);
  app.footer(kExamples);
  CLI::App& format = *app.add_subcommand("format", "Format pages and print their text, one paragraph a line");
  AddFormatOptions(format, formatOptions);
  AddOutputOptions(format, output);
  CLI::App& show = *app.add_subcommand("show", "Print a document that was kept with format -o");
  show.add_option("STORE", storeFile, "The store file")->type_name("")->required();
  AddOutputOptions(show, output);
  CLI::App& find = *app.add_subcommand("find", "Print the page, position and context of each hit");
  AddSearchArguments(find, storeFile, texts);
  CLI::App& redact = *app.add_subcommand("redact", "Write a store in which every hit is blacked out");
  AddSearchArguments(redact, storeFile, texts);
  redact.add_option("-o,--output", newFile, "The new store file")->type_name("NEW")->required();
  // None at all is let through here, so that the last branch below can answer with the help text
  // and the status for bad usage.
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
    // An app converts to true if it was named on the command line.
    if (format) {
      RunFormat(formatOptions, output);
    } else if (show) {
      RunShow(storeFile, output);
    } else if (find) {
      // As with grep, finding nothing gives status 1, so a script can test for a hit.
      if (!RunFind(storeFile, texts)) return CommandError::kFailed;
    } else if (redact) {
      RunRedact(storeFile, texts, newFile);
    } else {
      // Goes to the error stream, since nothing was asked for and standard output is kept for
      // results.
      std::cerr << app.help();
      return CommandError::kBadUsage;
    }
    return 0;
  } catch (const CLI::Success& helpOrVersion) {
    // Help and version requests arrive as exceptions too. Their type derives from ParseError, so
    // this handler must come first, or they would be reported as bad usage.
    return app.exit(helpOrVersion);
  } catch (const CLI::ParseError& error) {
    // Reported through Fail and not through app.exit, so that every usage error gives status 2
    // instead of one of CLI11's own numbers.
    return Fail(StrFormat("%s (see morvat --help)", error.what()), CommandError::kBadUsage);
  } catch (const CommandError& error) {
    // Must stand before the handler for std::exception, which would also catch it and lose its
    // status, for instance 130 after an interruption.
    return Fail(error.what(), error.ExitStatus());
  } catch (const std::exception& error) {
    // Whatever else is thrown, such as a file system error, still ends with one line and status 1.
    return Fail(error.what(), CommandError::kFailed);
  }
}
