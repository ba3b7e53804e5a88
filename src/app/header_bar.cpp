/*
 * Creates a bold header bar and docks it to one edge of a parent, sizing it only along the docked
 * direction.
 */
#include "app/header_bar.h"

namespace vorn {

TNavPanelHeader* AddHeaderBar(ui::TWinControl* parent, ui::TAlign align, int size, const std::string& caption,
                              int points, ui::TColor textColor) {
    // The owner is the parent's owner when there is one, and otherwise the parent itself.
    auto* header = new TNavPanelHeader(parent->Owner() ? parent->Owner() : parent);
    header->SetParent(parent);
    header->SetAlign(align);
    if (align == ui::alTop || align == ui::alBottom) header->SetHeight(size);
    if (align == ui::alLeft || align == ui::alRight) header->SetWidth(size);
    header->SetCaption(caption);
    header->Font().SetName("Arial");
    header->Font().SetSize(points);
    header->Font().SetStyle(ui::fsBold);
    header->Font().SetColor(textColor);
    return header;
}

}  // namespace vorn
