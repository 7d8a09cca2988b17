/*
 * Checks the conversion between tenths of a second and h:mm:ss text, first through the static
 * functions and then through a live field. The field tests put raw text in and send the Enter or
 * focus-loss event by hand, since those are the moments when the text is rewritten.
 */
#include "controls/durationctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(DurationText, FormatAndParseTable)
{
    struct FormatCase
    {
        int tenths;
        const char* text;
    };
    // 36615 is 36000 + 600 + 15 tenths: one hour, one minute, 1.5 seconds. Negative values show as
    // zero, and hours have no upper limit.
    for (const FormatCase& c : {FormatCase{0, "0:00:00"}, FormatCase{5, "0:00:00.5"}, FormatCase{600, "0:01:00"},
                                FormatCase{36615, "1:01:01.5"}, FormatCase{360000, "10:00:00"},
                                FormatCase{-7, "0:00:00"}, FormatCase{2147483647, "59652:19:24.7"}})
        EXPECT_EQ(wxDurationCtrl::FormatDuration(c.tenths), c.text) << c.tenths;

    struct ParseCase
    {
        const char* text;
        int tenths;
    };
    // Empty text gives -1, which keeps it apart from a real zero. Further decimals are cut, not
    // rounded, and unreadable or negative parts count as 0, so "-1:30" leaves 30 seconds. With
    // four parts the second is ignored: 1 h, 3 min, 4 s.
    const ParseCase parses[] = {
        {"", -1},           {"90", 900},        {"1:30", 900},     {"2:0:0", 72000},  {"1.5", 15},
        {"1.25", 12},       {"abc", 0},         {" 7", 70},        {"0:00:00.5", 5},  {"1:01:01.5", 36615},
        {"1:2:3:4", 36000 + 3 * 600 + 40},      {"-5", 0},         {"-1:30", 300},    {"+4", 40},
        {".5", 5},          {"3.", 30},         {"99999999999:00:00", 2147483647}, {"12:x", 7200},
    };
    for (const ParseCase& c : parses)
        EXPECT_EQ(wxDurationCtrl::ParseDuration(c.text), c.tenths) << c.text;
}

TEST(DurationControl, RewritesTheTextOnEnterAndOnLeaving)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "duration");
    auto* field = new wxDurationCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    EXPECT_EQ(field->GetName(), "text");
    EXPECT_EQ(field->GetValue(), "0:00:00");
    field->SetDuration(600);
    EXPECT_EQ(field->GetValue(), "0:01:00");

    auto enter = [&] {
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    };
    auto leave = [&] {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    };

    // ChangeValue sends no text event, so only the handler run by enter() can reformat this.
    field->ChangeValue("90");
    enter();
    EXPECT_EQ(field->GetValue(), "0:01:30");
    EXPECT_EQ(field->GetDuration(), 900);

    field->ChangeValue("2:0:0");
    leave();
    EXPECT_EQ(field->GetValue(), "2:00:00");

    field->ChangeValue("nonsense");
    leave();
    EXPECT_EQ(field->GetValue(), "0:00:00");
    EXPECT_EQ(field->GetDuration(), 0);

    field->SetDuration(15);
    field->ChangeValue("");
    EXPECT_EQ(field->GetDuration(), 15) << "an empty text answers the stored value";
    EXPECT_EQ(field->GetValue(), "");
    leave();
    EXPECT_EQ(field->GetValue(), "0:00:01.5");
    frame->Destroy();
}
