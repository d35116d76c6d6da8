/* A configuration that ends as the real one does. */
#endif  /* DUK_CONFIG_H_INCLUDED */
