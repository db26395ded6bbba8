// Context handles: taken while current, made current again later, the scope that makes
// one current (or none) and restores the caller's, and the cache of the current one.
#include "platform/gl/CGLContextHandle.h"
#include "platform/gl/COffscreenGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

TEST(CGLContextHandle, RestoresARecordedContext) {
    EXPECT_FALSE(CGLContextHandle::Current().IsValid());
    COffscreenGLContext a(4, 4);
    COffscreenGLContext b(4, 4);
    ASSERT_TRUE(a.MakeCurrent());
    const CGLContextHandle handleA = CGLContextHandle::Current();
    ASSERT_TRUE(handleA.IsCurrent());
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();

    ASSERT_TRUE(b.MakeCurrent());
    EXPECT_FALSE(handleA.IsCurrent());
    const CGLContextHandle handleB = CGLContextHandle::Current();
    {
        StGLContextMakeCurrent scope(handleA);
        EXPECT_TRUE(scope.IsReady());
        EXPECT_TRUE(glIsList(list));
    }
    EXPECT_TRUE(handleB.IsCurrent());
    {
        StGLContextMakeCurrent none{CGLContextHandle()};
        EXPECT_FALSE(none.IsReady());
        EXPECT_FALSE(CGLContextHandle::Current().IsValid());
    }
    EXPECT_TRUE(handleB.IsCurrent());
    CGLContextHandle::ReleaseCurrent();
    EXPECT_TRUE(handleA.MakeCurrent());
    EXPECT_TRUE(handleA.IsCurrent());
    CGLContextHandle::ReleaseCurrent();
}

TEST(StGLCurrentContextCache, FollowsEverySwitchMadeThroughThePlatform) {
    COffscreenGLContext a(4, 4);
    COffscreenGLContext b(4, 4);
    ASSERT_TRUE(a.MakeCurrent());
    const CGLContextHandle handleA = CGLContextHandle::Current();
    ASSERT_TRUE(b.MakeCurrent());
    const CGLContextHandle handleB = CGLContextHandle::Current();
    {
        const StGLCurrentContextCache cache;
        EXPECT_EQ(CGLContextHandle::Current(), handleB);
        {
            const StGLCurrentContextCache inner;
            const StGLContextMakeCurrent scope(handleA);
            EXPECT_EQ(CGLContextHandle::Current(), handleA);
        }
        EXPECT_EQ(CGLContextHandle::Current(), handleB) << "the scope put B back";
        {
            const StCurrentGLContextSaver saver;
            ASSERT_TRUE(a.MakeCurrent());
            EXPECT_EQ(CGLContextHandle::Current(), handleA);
        }
        EXPECT_EQ(CGLContextHandle::Current(), handleB);
        COffscreenGLContext::ReleaseCurrent();
        EXPECT_FALSE(CGLContextHandle::Current().IsValid());
        ASSERT_TRUE(handleA.MakeCurrent());
        EXPECT_EQ(CGLContextHandle::Current(), handleA);
        CGLContextHandle::ReleaseCurrent();
        EXPECT_FALSE(CGLContextHandle::Current().IsValid());
        ASSERT_TRUE(b.MakeCurrent());
    }
    // Past the cache the window system is asked again, and agrees.
    EXPECT_EQ(CGLContextHandle::Current(), handleB);
    CGLContextHandle::ReleaseCurrent();
}
