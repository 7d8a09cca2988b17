/*
 * Turns the clipboard watch's callback into the virtual OnClipboardChange. The watch is kept only
 * once it has started, and its callback holds this object's pointer, so Create and the destructor
 * both drop the old watch first.
 */
#include "controls/clipboardviewer.h"

#include "platform/clipboardwatch.h"

#include <wx/intl.h>
#include <wx/log.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxClipboardViewer, wxObject);

wxClipboardViewer::wxClipboardViewer() = default;

wxClipboardViewer::~wxClipboardViewer()
{
    Destroy();
}

bool wxClipboardViewer::Create(wxWindow* WXUNUSED(parent))
{
    Destroy();
    auto watch = std::make_unique<qmClipboardWatch>();
    if (!watch->Start([this] { OnClipboardChange(); }))
    {
        wxLogError(_("Couldn't create a clipboard viewer window"));
        return false;
    }
    m_watch = std::move(watch);
    return true;
}

void wxClipboardViewer::Destroy()
{
    m_watch.reset();
}

bool wxClipboardViewer::IsCreated() const
{
    return m_watch && m_watch->IsWatching();
}
