/*
 * Holds eighteen colours, each with a getter and a setter that reports a change only when the
 * value is new, plus a bulk Assign. The button, the header and the style manager read these
 * colours, and a theme applied by the manager writes every one of them.
 */
#pragma once
// The colour set of the navigation-pane controls: button gradients by state,
// the header gradient a style manager hands out, and the colours of the
// family's other pane parts.
#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"

namespace vorn {

// Changed reaches whatever the owner attached to OnChange. The button repaints on it, and the
// style manager marks its theme custom.
class TNavPanelColors : public ui::TPersistent {
public:
    ui::TColor ButtonColorFrom() const { return buttonColorFrom_; }
    ui::TColor ButtonColorTo() const { return buttonColorTo_; }
    ui::TColor ButtonHotColorFrom() const { return buttonHotColorFrom_; }
    ui::TColor ButtonHotColorTo() const { return buttonHotColorTo_; }
    ui::TColor ButtonSelectedColorFrom() const { return buttonSelectedColorFrom_; }
    ui::TColor ButtonSelectedColorTo() const { return buttonSelectedColorTo_; }
    // clNone: no line along the button's edge.
    ui::TColor ButtonSeparatorColor() const { return buttonSeparatorColor_; }
    ui::TColor HeaderColorFrom() const { return headerColorFrom_; }
    ui::TColor HeaderColorTo() const { return headerColorTo_; }
    ui::TColor FrameColor() const { return frameColor_; }
    ui::TColor DividerColorFrom() const { return dividerColorFrom_; }
    ui::TColor DividerColorTo() const { return dividerColorTo_; }
    ui::TColor SplitterColorFrom() const { return splitterColorFrom_; }
    ui::TColor SplitterColorTo() const { return splitterColorTo_; }
    ui::TColor ToolPanelColorFrom() const { return toolPanelColorFrom_; }
    ui::TColor ToolPanelColorTo() const { return toolPanelColorTo_; }
    ui::TColor ToolPanelHeaderColorFrom() const { return toolPanelHeaderColorFrom_; }
    ui::TColor ToolPanelHeaderColorTo() const { return toolPanelHeaderColorTo_; }

    // Every setter goes through set, so repeating a value raises no change and a new value raises
    // Changed.
    void SetButtonColorFrom(ui::TColor v) { set(buttonColorFrom_, v); }
    void SetButtonColorTo(ui::TColor v) { set(buttonColorTo_, v); }
    void SetButtonHotColorFrom(ui::TColor v) { set(buttonHotColorFrom_, v); }
    void SetButtonHotColorTo(ui::TColor v) { set(buttonHotColorTo_, v); }
    void SetButtonSelectedColorFrom(ui::TColor v) { set(buttonSelectedColorFrom_, v); }
    void SetButtonSelectedColorTo(ui::TColor v) { set(buttonSelectedColorTo_, v); }
    void SetButtonSeparatorColor(ui::TColor v) { set(buttonSeparatorColor_, v); }
    void SetHeaderColorFrom(ui::TColor v) { set(headerColorFrom_, v); }
    void SetHeaderColorTo(ui::TColor v) { set(headerColorTo_, v); }
    void SetFrameColor(ui::TColor v) { set(frameColor_, v); }
    void SetDividerColorFrom(ui::TColor v) { set(dividerColorFrom_, v); }
    void SetDividerColorTo(ui::TColor v) { set(dividerColorTo_, v); }
    void SetSplitterColorFrom(ui::TColor v) { set(splitterColorFrom_, v); }
    void SetSplitterColorTo(ui::TColor v) { set(splitterColorTo_, v); }
    void SetToolPanelColorFrom(ui::TColor v) { set(toolPanelColorFrom_, v); }
    void SetToolPanelColorTo(ui::TColor v) { set(toolPanelColorTo_, v); }
    void SetToolPanelHeaderColorFrom(ui::TColor v) { set(toolPanelHeaderColorFrom_, v); }
    void SetToolPanelHeaderColorTo(ui::TColor v) { set(toolPanelHeaderColorTo_, v); }

    // Copies all eighteen colours and reports one change.
    void Assign(const ui::TPersistent& source) override;

private:
    // Compares, stores and calls Changed; all eighteen setters share it.
    void set(ui::TColor& field, ui::TColor value);

    // The button, hot, selected, header, frame, divider and splitter defaults equal the second row
    // of the style manager's theme table.
    ui::TColor buttonColorFrom_ = 0x00F7E2CD;
    ui::TColor buttonColorTo_ = 0x00F3A080;
    ui::TColor buttonHotColorFrom_ = 0x00DBFBFF;
    ui::TColor buttonHotColorTo_ = 0x005FC8FB;
    ui::TColor buttonSelectedColorFrom_ = 0x00BBE2EA;
    ui::TColor buttonSelectedColorTo_ = 0x00389FDD;
    // Gray, which is also what every theme writes.
    ui::TColor buttonSeparatorColor_ = ui::clGray;
    ui::TColor headerColorFrom_ = 0x00D0835C;
    ui::TColor headerColorTo_ = 0x00903B09;
    ui::TColor frameColor_ = 0x006F2F0C;
    ui::TColor dividerColorFrom_ = 0x00FFDBBC;
    ui::TColor dividerColorTo_ = 0x00F2C0A4;
    ui::TColor splitterColorFrom_ = 0x00B78676;
    ui::TColor splitterColorTo_ = 0x00A03D09;
    // The tool-panel body takes the window colour, and its header starts as the normal button
    // gradient, the same values a theme writes for them.
    ui::TColor toolPanelColorFrom_ = ui::clWindow;
    ui::TColor toolPanelColorTo_ = ui::clWindow;
    ui::TColor toolPanelHeaderColorFrom_ = 0x00F7E2CD;
    ui::TColor toolPanelHeaderColorTo_ = 0x00F3A080;
};

}  // namespace vorn
