/*
 * Reads the platform's non-client metrics and copies their menu font and the menu text colour into
 * the given font as one batched update.
 */
#include "ui/menus/menu_font.h"

#include <windows.h>

namespace ui {

bool LoadMenuFont(TFont& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return false;
    font.BeginUpdate();
    font.AssignLogFont(metrics.lfMenuFont);
    font.SetColor(clMenuText);
    font.EndUpdate();
    return true;
}

}  // namespace ui
