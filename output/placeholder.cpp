#include "core/extension.h"

void CSitewrightExtension::Draw(CDC*, const CRect&) {}

void CSitewrightExtension::GetMinimumSize(int& width, int& height) {
    width = 100;
    height = 100;
}

void CSitewrightExtension::Move(const CRect&) {}
