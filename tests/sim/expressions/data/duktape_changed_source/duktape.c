/* A source whose functions were renamed. */
DUK_INTERNAL duk_bool_t duk_hobject_getprop_renamed(duk_hthread *thr) {
}
