# LLVM's linker where it is installed: it links the test programs, whose sanitizer builds
# carry large debug information, in a fraction of the GNU linker's time.
find_program(VANTOREL_LLD ld.lld)
if(VANTOREL_LLD)
    add_link_options(-fuse-ld=lld)
endif()
