// Ties an image block to a small picture control in a dialog: the control shows the block's picture at
// 16 x 16 pixels, and a click on it lets the user choose a picture file, which replaces the block's
// content at once.
#pragma once

#include <wx/event.h>
#include <wx/validate.h>

class wxImageBlock;

class wxImageValidator : public wxValidator
{
    wxDECLARE_CLASS(wxImageValidator);

public:
    explicit wxImageValidator(wxImageBlock* imageBlock = nullptr);
    wxImageValidator(const wxImageValidator& validator);
    ~wxImageValidator() override;

    bool Copy(const wxImageValidator& validator);
    wxObject* Clone() const override { return new wxImageValidator(*this); }

    bool Validate(wxWindow* parent) override { return true; }
    // Shows the block's picture (or a placeholder) when the window is a wxStaticBitmap; always true.
    bool TransferToWindow() override;
    // The block is changed directly by a click, so there is nothing to transfer back.
    bool TransferFromWindow() override { return true; }

    void OnLeftDown(wxMouseEvent& event);

    wxImageBlock* GetImageBlock() const { return m_imageBlock; }
    void SetImageBlock(wxImageBlock* imageBlock) { m_imageBlock = imageBlock; }

protected:
    wxImageBlock* m_imageBlock; // not owned

private:
    wxDECLARE_EVENT_TABLE();
};
