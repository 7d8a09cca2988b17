// What the dialogs of embedded objects ask of an application's help: showing a help topic for a dialog and
// whether help texts also show as tool tips. Each dialog class keeps its own help topic (-1: none) and a
// help object (none unless an application installs one; this program installs none, so Help stays off).
#pragma once

class WXDLLIMPEXP_FWD_CORE wxWindow;

class wxRichTextObjectDialogHelp
{
public:
    virtual ~wxRichTextObjectDialogHelp() = default;
    virtual void ShowHelp(int topic, wxWindow* window) = 0;
    virtual bool ShowToolTips() = 0;
};
