/*
 * Converts between the text of XML attributes and integers, reals, booleans and colours, and reads
 * or builds the nodes that carry them. The integer, real and boolean readers fetch their text
 * through FDXReadStringAttribute and convert it only on success, which is how a missing attribute
 * leaves the field alone for each type. Both real formats pass through one helper that settles
 * zero and non-finite values before printing. New elements come from FDXAddChildElement, and
 * FDXAppendChildElement builds on it for long runs of siblings.
 */
#include "fdx/values.h"

#include "foundation/text/textclean.h"
#include "foundation/text/xmlhelpers.h"

#include <climits>
#include <cmath>

namespace
{
// Rounds to two decimals the way the writers print them, so that the sign test below sees the printed
// value: -0.004 prints as zero and must not keep its minus sign.
double FDXValuesRoundedForPrinting(double value)
{
    // NaN and the infinities would otherwise be printed as words instead of digits.
    if (!std::isfinite(value))
        return 0.0;
    // Larger values pass through unrounded, because FromCDouble does the rounding: -0.006 is
    // returned as it is and prints as "-0.01".
    if (std::fabs(value) < 0.005)
        return 0.0;
    return value;
}

// The value of one hexadecimal digit in either case, so 'b' and 'B' both give 11. Any other
// character counts as 0, which keeps the result within 0 to 15 for malformed colours too.
int FDXValuesHexDigit(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0');
    if (v >= 'a' && v <= 'f')
        return static_cast<int>(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return static_cast<int>(v - 'A' + 10);
    return 0;
}
} // namespace

bool FDXReadStringAttribute(const wxXmlNode* element, const wxString& name, wxString& field)
{
    // A null element is treated like a missing attribute, so the other readers need no null test
    // of their own.
    wxString value;
    if (!element || !element->GetAttribute(name, &value))
        return false;
    field = value;
    return true;
}

bool FDXReadIntAttribute(const wxXmlNode* element, const wxString& name, int& field)
{
    wxString value;
    if (!FDXReadStringAttribute(element, name, value))
        return false;
    field = FDXParseInt(value);
    return true;
}

bool FDXReadRealAttribute(const wxXmlNode* element, const wxString& name, double& field)
{
    wxString value;
    if (!FDXReadStringAttribute(element, name, value))
        return false;
    field = wxParseDecimalNumber(value);
    return true;
}

bool FDXReadBoolAttribute(const wxXmlNode* element, const wxString& name, bool& field)
{
    wxString value;
    if (!FDXReadStringAttribute(element, name, value))
        return false;
    field = FDXParseBool(value);
    return true;
}

int FDXParseInt(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\r'))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '-' || *it == '+'))
    {
        negative = *it == '-';
        ++it;
    }
    // Wider than int because one more digit may be taken once the value has reached 2147483648,
    // which gives at most 21474836489. Digits after that are stepped over without being added, so
    // no length of input can overflow it.
    long long magnitude = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    {
        // Stops growing past the 32-bit range; the clamp below decides the result.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + static_cast<long long>((*it).GetValue() - '0');
    }
    // The sign is applied in 64 bits, before the clamp: "-2147483648" comes out as exactly
    // INT_MIN, while the same digits without the sign stop at INT_MAX.
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool FDXParseBool(const wxString& text)
{
    return text == "Yes" || text == "1";
}

wxString FDXFormatInches(double value)
{
    return wxString::FromCDouble(FDXValuesRoundedForPrinting(value), 2);
}

wxString FDXFormatShortReal(double value)
{
    wxString text = wxString::FromCDouble(FDXValuesRoundedForPrinting(value), 2);
    // Zeros are stripped only behind a point: "1.50" becomes "1.5", and "10.00" becomes "10." and
    // then "10". The stripping stops at the point, so the zero of the 10 survives.
    if (text.find('.') != wxString::npos)
    {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    return text;
}

void FDXAddStringAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    element->AddAttribute(name, value);
}

void FDXAddIntAttribute(wxXmlNode* element, const wxString& name, int value)
{
    element->AddAttribute(name, wxString::Format("%d", value));
}

void FDXAddRealAttribute(wxXmlNode* element, const wxString& name, double value)
{
    element->AddAttribute(name, FDXFormatInches(value));
}

void FDXAddShortRealAttribute(wxXmlNode* element, const wxString& name, double value)
{
    element->AddAttribute(name, FDXFormatShortReal(value));
}

void FDXAddBoolAttribute(wxXmlNode* element, const wxString& name, bool value)
{
    // FDXParseBool reads both words back correctly; a value read as "1" is written as "Yes".
    element->AddAttribute(name, value ? "Yes" : "No");
}

wxXmlNode* FDXLastChild(wxXmlNode* parent)
{
    // Walks the whole child list, so fetch the last child once before a run of appends and let
    // FDXAppendChildElement keep it current, as FDXWriteTextList does.
    wxXmlNode* last = parent ? parent->GetChildren() : nullptr;
    while (last && last->GetNext())
        last = last->GetNext();
    return last;
}

wxXmlNode* FDXAddChildElement(wxXmlNode* parent, wxXmlNodeType kind, const wxString& name, const wxString& content)
{
    wxXmlNode* node = nullptr;
    if (kind == wxXML_ELEMENT_NODE)
    {
        node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        if (!content.empty())
            node->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, content));
    }
    else
        node = new wxXmlNode(kind, name, content);
    // With a parent, the tree owns the node. Without one, the caller must attach it or delete it.
    if (parent)
        parent->AddChild(node);
    return node;
}

wxXmlNode* FDXAppendChildElement(wxXmlNode* parent, wxXmlNode*& last, const wxString& name, const wxString& content)
{
    // There is no child to insert after yet, so the first element goes in through the ordinary
    // append.
    if (!last)
    {
        last = FDXAddChildElement(parent, wxXML_ELEMENT_NODE, name, content);
        return last;
    }
    // Made without a parent so that it can be linked directly behind `last`, with no walk along
    // the siblings. `last` must be a child of this parent.
    wxXmlNode* node = FDXAddChildElement(nullptr, wxXML_ELEMENT_NODE, name, content);
    parent->InsertChildAfter(node, last);
    last = node;
    return node;
}

void FDXReadTextList(const wxXmlNode* listElement, wxArrayString& list)
{
    // Entries are added to what the list already holds; a caller that wants only the new ones
    // clears it first.
    for (const wxXmlNode* item = FDXFirstChildElement(listElement); item; item = FDXNextSiblingElement(item))
        list.Add(wxGetXmlNodeText(item));
}

void FDXWriteTextList(wxXmlNode* listElement, const wxString& itemName, const wxArrayString& list)
{
    wxXmlNode* last = FDXLastChild(listElement);
    for (const wxString& entry : list)
        FDXAppendChildElement(listElement, last, itemName, entry);
}

wxColour FDXColourFromString(const wxString& text)
{
    wxString digits = text;
    if (digits.StartsWith("#"))
        digits.erase(0, 1);
    unsigned char channels[3] = {0, 0, 0};
    // Each channel has four digits; its 8-bit value is the first two.
    for (size_t channel = 0; channel < 3; ++channel)
    {
        // In "#12345678ABCD" the channels start at digits 0, 4 and 8 and give 12, 56 and AB in
        // hexadecimal; 34, 78 and CD are dropped.
        const size_t at = channel * 4;
        // The length is tested before each digit is read, so a short text is fine: "#80" gives red
        // 128 with green and blue 0.
        const int high = at < digits.length() ? FDXValuesHexDigit(digits[at]) : 0;
        const int low = at + 1 < digits.length() ? FDXValuesHexDigit(digits[at + 1]) : 0;
        channels[channel] = static_cast<unsigned char>(high * 16 + low);
    }
    return wxColour(channels[0], channels[1], channels[2], wxALPHA_OPAQUE);
}

wxString FDXColourToString(const wxColour& colour)
{
    // Alpha is not written, and FDXColourFromString makes every colour opaque.
    return wxString::Format("#%02X%02X%02X%02X%02X%02X", colour.Red(), colour.Red(), colour.Green(), colour.Green(),
                            colour.Blue(), colour.Blue());
}

wxXmlNode* FDXFirstChildElement(const wxXmlNode* element)
{
    if (!element)
        return nullptr;
    wxXmlNode* child = element->GetChildren();
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child;
}

wxXmlNode* FDXNextSiblingElement(const wxXmlNode* node)
{
    // The starting node may be of any type, since only the nodes after it are tested.
    wxXmlNode* next = node ? node->GetNext() : nullptr;
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}
