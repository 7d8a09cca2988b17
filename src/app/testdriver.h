// Driving the program from outside, for the tests that start the built program: switched on only by
// environment variables that a person never sets.
// - QUILLMERE_TEST_ANSWERS: comma-separated answers ("yes", "no", "ok", "cancel") given in order to the
//   modal dialogs and message boxes the program shows, instead of waiting for a person; once they are
//   used up every further dialog is cancelled. Each dialog's title and message go to the standard error
//   stream, where the test reads what was asked.
// - QUILLMERE_TEST_COMMANDS: comma-separated menu command ids sent to the main window once the start has
//   finished, in order, each after the events of the one before, from the main loop as a menu click is.
//   The word "title" in the list writes the main window's title ("Test title: ...") to the standard error
//   stream at that point; "type:" and a text (without commas) types that text, key by key, into the window
//   with the focus.
#pragma once

class wxFrame;

// At the very beginning of the start, so that the start's own questions are answered too.
void qmInstallTestAnswers();
// At the end of the run: the answers and the commands not sent yet.
void qmRemoveTestAnswers();
// At the end of the start, with the main window shown.
void qmRunTestCommands(wxFrame* mainWindow);
