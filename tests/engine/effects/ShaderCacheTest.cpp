// Program look-up, uniforms and the error flag of the drawing layer.
#include <gtest/gtest.h>

#include "engine/ShaderCache.h"

using namespace engine;

namespace {

class ShaderCacheFixture : public ::testing::Test {
protected:
    // The error flag and the program in use are global and outlive a test. Draining the flag comes
    // last, so that an error raised by the two calls before it cannot show up in the test; the
    // loop ends because each read clears what it returns.
    void SetUp() override {
        ShaderCache::getInstance().reloadDefaultShaders();
        clearCurrentGLProgram();
        while (getGLError() != kGLNoError) {}
    }
    // A program left in use would change what a later test sees.
    void TearDown() override { clearCurrentGLProgram(); }
};

TEST_F(ShaderCacheFixture, PositionUColorHasItsUniformsAndKeepsTheirValues) {
    GLProgram* p = ShaderCache::getInstance().getProgram("ShaderPosition_uColor");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getGLError(), kGLNoError);
    int color = p->getUniformLocation("u_color");
    int pointSize = p->getUniformLocation("u_pointSize");
    EXPECT_GE(color, 0);
    EXPECT_GE(pointSize, 0);
    EXPECT_NE(color, pointSize);
    EXPECT_EQ(p->getUniformLocation("u_missing"), -1);
    EXPECT_EQ(getGLError(), kGLNoError); // an unknown uniform name is no error

    // Neither setter needs use() first: the values are stored in the program itself, where
    // uniformColor() and pointSize() read them back.
    p->setUniformLocationWith4f(color, 0.25f, 0.5f, 0.75f, 1);
    p->setUniformLocationWith1f(pointSize, 3);
    EXPECT_EQ(p->uniformColor(), Color4F(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(p->pointSize(), 3);
    // A second look-up returns the same object, so uniform values set through one pointer are seen
    // through the other.
    EXPECT_EQ(ShaderCache::getInstance().getProgram("ShaderPosition_uColor"), p);
    p->setUniformLocationWith4f(-1, 0, 0, 0, 0); // ignored, as on a GPU
    EXPECT_EQ(p->uniformColor(), Color4F(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(getGLError(), kGLNoError);
}

TEST_F(ShaderCacheFixture, MistakesAreReportedOnceFirstOneFirst) {
    // The failed look-up raises kGLInvalidValue. It is deliberately left unread, so the wrong-type
    // call below finds the flag already set and must not replace it.
    EXPECT_EQ(ShaderCache::getInstance().getProgram("NoSuchShader"), nullptr);
    GLProgram* p = ShaderCache::getInstance().getProgram("ShaderPosition_uColor");
    p->setUniformLocationWith1f(p->getUniformLocation("u_color"), 1); // wrong type
    EXPECT_EQ(getGLError(), kGLInvalidValue);                        // the first error wins
    EXPECT_EQ(getGLError(), kGLNoError);                             // and reading clears it

    // Only -1 is ignored. A location that is neither -1 nor one of the program's own is an error.
    p->setUniformLocationWith4f(99, 1, 1, 1, 1);
    EXPECT_EQ(getGLError(), kGLInvalidOperation);
    p->setUniformsForBuiltins(); // not the program in use
    EXPECT_EQ(getGLError(), kGLInvalidOperation);
    // The same call that failed above succeeds once the program is in use.
    p->use();
    EXPECT_EQ(currentGLProgram(), p);
    p->setUniformsForBuiltins();
    EXPECT_EQ(getGLError(), kGLNoError);
}

} // namespace
