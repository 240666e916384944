#pragma once

namespace fk {
// GetAsyncKeyState looked up once in user32; 0 when unavailable or while another process owns
// the foreground window.
short SafeGetAsyncKeyState(int virtualKey);
}
