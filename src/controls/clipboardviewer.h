// Hears of every change to the system clipboard, so that the application can react to new
// clipboard content (the scrapbook's automatic pasting).
//
// An abstract base: a subclass says what to do in OnClipboardChange, which is called once for
// each new content of the clipboard between Create and Destroy (never after Destroy), from the
// event loop. Create can be called again after Destroy.
#pragma once

#include <wx/object.h>

#include <memory>

class qmClipboardWatch;
class wxWindow;

class wxClipboardViewer : public wxObject
{
public:
    wxClipboardViewer();
    ~wxClipboardViewer() override;

    // Starts listening (the parent is not needed on GTK). On failure logs "Couldn't create a
    // clipboard viewer window" and answers false, listening to nothing.
    bool Create(wxWindow* parent = nullptr);
    bool Attach(wxWindow* parent = nullptr) { return Create(parent); }
    // Stops listening; harmless when not listening.
    void Destroy();
    bool IsCreated() const;

    virtual void OnClipboardChange() = 0;

private:
    std::unique_ptr<qmClipboardWatch> m_watch;

    wxDECLARE_ABSTRACT_CLASS(wxClipboardViewer);
    wxDECLARE_NO_COPY_CLASS(wxClipboardViewer);
};
