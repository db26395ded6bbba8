// A program that links every object of one library, whether or not anything uses it: it
// builds only while no function is defined in two of the library's objects. It never runs.
int main() {
    return 0;
}
