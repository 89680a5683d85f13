/* A library that looks like the extension but lacks GetToolbarBitmap: swhost must refuse it. */
__attribute__((visibility("default"))) void* CreateExtensionObject(void) { return 0; }
__attribute__((visibility("default"))) void DeleteExtensionObject(void* object) { (void)object; }
__attribute__((visibility("default"))) int GetDescription(unsigned short* buffer, int maximum) {
    (void)buffer;
    return maximum;
}
__attribute__((visibility("default"))) int GetToolbarText(unsigned short* buffer, int maximum) {
    (void)buffer;
    return maximum;
}
