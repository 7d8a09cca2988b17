#include "outline/structure/richtextcontainer.h"

wxIMPLEMENT_CLASS(pwRichTextEditorContainerWindow, qmRichTextEditorContainerWindow);

pwRichTextEditorContainerWindow::pwRichTextEditorContainerWindow(const wxString& settingsName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style, int containerFlags)
{
    Init();
    Create(settingsName, imageCache, parent, id, pos, size, style, containerFlags);
}

bool pwRichTextEditorContainerWindow::Create(const wxString& settingsName, wxImageCache* imageCache,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, int containerFlags)
{
    return qmRichTextEditorContainerWindow::Create(settingsName, imageCache, parent, id, pos, size, style,
                                                   containerFlags);
}
