// The stage's items.
#include <cstring>

#include "effects.h"
#include "stage.h"

Item g_Items[ITEM_SLOTS];

void ClearItems() { std::memset(g_Items, 0, sizeof g_Items); }

// The count goes on past the table's end, so a stage with more items than
// slots could never be cleared; no stage comes near it.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-item-count]
void AddItem(int cellX, int cellY, int dx, int dy) {
    const int n = ++g_StageInfo.itemsAdded;
    if (n < 1 || n >= ITEM_SLOTS) return;
    g_Items[n].present = 1;
    g_Items[n].x = static_cast<float>(cellX * CELL_SIZE + dx + 32);
    g_Items[n].y = static_cast<float>(cellY * CELL_SIZE + dy + 32);
}
