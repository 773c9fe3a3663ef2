
    glXMakeCurrent(display, None, NULL);
    for (ContextRecord *c = ctx; c->key; ++c)
        if (c->ctx)
            glXDestroyContext(display, (GLXContext)c->ctx);
    XCloseDisplay(display);
    return 0;
}
