// Score pop-ups: small numbers and words that rise slowly where points were made.
#include "orvanne.h"
#include "shell2d.h"

// Keeps a fixed pool of rising pop-ups in which state 0 marks a free slot. AddPopup fills the
// first free slot and drops the pop-up when there is none. UpdatePopups ages the slots and frees
// them again, and DrawPopups turns the stored state and digits into sprites.
Popup g_Popups[POPUP_COUNT] = {};

void AddPopup(int x, int y, int value, int type) {
    int state = 0;
    switch (type) {
        case POPUP_NUMBER: state = 1; break;
        case POPUP_COMBO: state = 2; break;
        case POPUP_LINK: state = 3; break;
        case POPUP_RISING: state = 4; break;
        case POPUP_ONE_UP: state = 10; break;
        case POPUP_TIME: state = 11; break;
        default: return;
    }
    for (Popup& p : g_Popups) {
        if (p.state != 0) continue;
        p.state = state;
        p.timer = 0;
        p.count = 0;
        // Digits are stored lowest first: 250 becomes 0, 5, 2 with count 3. A value of 0 stores
        // none, and digits beyond POPUP_DIGITS are lost from the high end.
        for (int v = value; v != 0 && p.count < POPUP_DIGITS; v /= 10) p.digits[p.count++] = v % 10;
        p.y = y;
        if (type == POPUP_NUMBER || type == POPUP_RISING)
            p.x = x - 4 * p.count;
        else if (type == POPUP_COMBO || type == POPUP_LINK)
            p.x = x - 4 * p.count - 16;
        else if (type == POPUP_ONE_UP)
            p.x = x - 8;
        else
            p.x = x - 28;
        return;
    }
}

void UpdatePopups() {
    for (Popup& p : g_Popups) {
        if (p.state == 0) continue;
        const bool quick = p.state == 1;
        // Both speeds climb 50 pixels in a lifetime: 200 updates at one per 4, or 400 at one per
        // 8.
        if (p.timer % (quick ? 4 : 8) == 0) --p.y;
        if (++p.timer >= (quick ? 200 : 400)) p.state = 0;
    }
}

void DrawPopups() {
    for (const Popup& p : g_Popups) {
        if (p.state == 0) continue;
        // The lowest digit, i = 0, gets the largest offset and so stands rightmost.
        if (p.state <= 4)
            for (int i = 0; i < p.count; ++i) DrawSprite(280 + p.digits[i], p.x + (p.count - i) * 8, p.y);
        if (p.state == 2 || p.state == 3) {
            DrawSprite(p.state == 2 ? 244 : 246, p.x + 8 * p.count + 12, p.y);
            DrawSprite(245, p.x + 8 * p.count + 44, p.y);
        } else if (p.state == 10) {
            DrawSprite(247, p.x, p.y);
        } else if (p.state == 11) {
            DrawSprite(248, p.x, p.y);
        }
    }
}
