/* libical as far as the first function Dayloom looks up: the second is the first missing one. */
__attribute__((visibility("default"))) int ical_get_unknown_token_handling_setting(void) {
    return 0;
}
