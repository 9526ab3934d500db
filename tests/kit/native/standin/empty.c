/* A stand-in for libtessel.so that has none of its entries. */
int tessel_standin_marker(void);
int tessel_standin_marker(void)
{
    return 0;
}
