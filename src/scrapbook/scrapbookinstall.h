// Builds the scrapbook into the program: the module joins the framework's start-up and the main
// window's tool host reaches the scrapbook's documents (".qms"), its start-up recovery and its timed
// auto-save through the tool's document handler.
#pragma once

// Install before the application starts; uninstall after it ended. Installing twice is harmless.
void qmInstallScrapbook(bool install);
