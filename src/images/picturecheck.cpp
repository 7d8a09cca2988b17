/*
 * Tries to load pictures, collects those that fail and words one message about them for the user.
 * Read sorts a failure into unreadable or too large and also enters it in m_order, while
 * GetMessage and Report only look at what has been collected, so they belong after the last
 * picture has been tried. The free functions at the end take a single picture down the same path.
 */
#include "images/picturecheck.h"

#include "foundation/files/streamcopy.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cmath>

// False means the path has been recorded. Duplicates are not filtered: a path that fails twice is
// listed twice.
bool qmPictureRefusals::Read(const wxString& path, wxImage& image, wxBitmapType type)
{
    wxSize size;
    switch (qmLoadImageFileJudged(path, image, &size, type))
    {
    case qmPictureCheck::Read:
        return true;
    case qmPictureCheck::TooLarge:
        m_tooLarge.push_back({path, size});
        break;
    case qmPictureCheck::Unreadable:
        m_unreadable.Add(path);
        break;
    }
    m_order.Add(path);
    return false;
}

bool qmPictureRefusals::Check(const wxString& path, wxBitmapType type)
{
    wxImage image;
    return Read(path, image, type);
}

// Read records the path itself when it fails, so only a successful read is recorded here; doing it
// in both cases would list the path twice.
void qmPictureRefusals::Add(const wxString& path)
{
    wxImage image;
    if (Read(path, image))
    {
        // Read now, but the road could not take it (a picture that could not be stored): it is none
        // the road can use.
        m_unreadable.Add(path);
        m_order.Add(path);
    }
}

// Both kinds of refusal, mixed in the order they happened.
wxArrayString qmPictureRefusals::GetPaths() const
{
    return m_order;
}

wxString qmPictureRefusals::GetMessage() const
{
    wxString message;
    if (m_unreadable.size() == 1)
        message = wxString::Format(_("Sorry, %s is not a picture that can be read."), m_unreadable[0]);
    else if (!m_unreadable.empty())
    {
        message = _("Sorry, these files are not pictures that can be read:");
        for (const wxString& path : m_unreadable)
            message << wxT("\n") << path;
    }
    // From here on at least one picture is too large, so the else branch below deals with two or
    // more.
    if (m_tooLarge.empty())
        return message;
    if (!message.empty())
        message << wxT("\n\n");
    // The limit is on the pixels in all, with a longest side; a square picture shows it plainly.
    const int square = static_cast<int>(std::sqrt(static_cast<double>(qmMaxPicturePixels())) + 0.5);
    // With a limit of 100,000,000 pixels, for example, square would be 10000 and the text would
    // offer 10000 x 10000.
    const wxString largest =
        wxString::Format(_("The largest picture that can be taken has %llu pixels (such as %d x %d), and no side "
                           "longer than %d pixels."),
                         qmMaxPicturePixels(), square, square, qmMaxPictureSide());
    if (m_tooLarge.size() == 1)
        message << wxString::Format(_("Sorry, %s is too large: it has %d x %d pixels."), m_tooLarge[0].path,
                                    m_tooLarge[0].size.x, m_tooLarge[0].size.y)
                << wxT(" ") << largest;
    else
    {
        message << _("Sorry, these pictures are too large:");
        for (const TooLarge& picture : m_tooLarge)
            message << wxT("\n") << wxString::Format(_("%s (%d x %d pixels)"), picture.path, picture.size.x,
                                                     picture.size.y);
        message << wxT("\n") << largest;
    }
    return message;
}

void qmPictureRefusals::Report(const wxString& caption, wxWindow* parent) const
{
    if (!IsEmpty())
        wxMessageBox(GetMessage(), caption, wxOK | wxICON_EXCLAMATION, parent);
}

// The refusals start out empty, so the message names this picture alone. On false the user has
// already been told.
bool qmReadChosenPicture(const wxString& path, wxImage& image, const wxString& caption, wxWindow* parent,
                         wxBitmapType type)
{
    qmPictureRefusals refusals;
    if (refusals.Read(path, image, type))
        return true;
    refusals.Report(caption, parent);
    return false;
}

bool qmCheckChosenPicture(const wxString& path, const wxString& caption, wxWindow* parent, wxBitmapType type)
{
    wxImage image;
    return qmReadChosenPicture(path, image, caption, parent, type);
}
