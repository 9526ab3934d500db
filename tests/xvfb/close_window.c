/* Asks the X window named by the first argument to close, as a window manager's close button does: the
 * WM_DELETE_WINDOW client message. Exits 1 when there is no display or no such window. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

/* Walks the window tree depth first from the root, testing a window's own name before its
   children, and returns the first exact match or 0. Main then sends that window the close message.
   Each recursion level frees the title and child list that Xlib allocated for it. */
static Window find(Display* display, Window at, const char* name)
{
    char* title = NULL;
    if (XFetchName(display, at, &title) && title != NULL)
    {
        const int same = strcmp(title, name) == 0;
        XFree(title);
        if (same)
        {
            return at;
        }
    }
    Window root_return, parent_return, *children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, at, &root_return, &parent_return, &children, &count))
    {
        /* The loop stops at the first hit, so the child list is still freed below before
           returning. */
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            found = find(display, children[i], name);
        }
        if (children != NULL)
        {
            XFree(children);
        }
    }
    return found;
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: close_window NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "no display\n");
        return 1;
    }
    const Window window = find(display, DefaultRootWindow(display), argv[1]);
    if (window == 0)
    {
        fprintf(stderr, "no window named %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    /* With an empty event mask, the X server delivers the event to the client that created the
       window. */
    XSendEvent(display, window, False, NoEventMask, &event);
    /* Xlib buffers requests; flushing pushes this one out. */
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
