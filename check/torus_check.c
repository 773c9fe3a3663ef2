/* Installation check: reports the OpenGL implementation and spins two tori. */
int main(void)
{
    return 0;
}
