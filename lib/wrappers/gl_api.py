"""The OpenGL 1.1 entry points the library intercepts (with the 3D-texture
extension's three) and the GLX calls, one declaration each.  See glapi.py for
the vocabulary."""

from glapi import (Bits, BitTable, Bool, Enum, EnumInt, Float, Fn, GContext, GDisplay, GDrawable, GEnum, GetParams,
                   GHandle, GInt, GlxFn, GList, GName, GOut, GReplayDrawable, GText, GValue, GVisualList, Handwritten,
                   Hex, In, Int, Out, Setter, StateReach, Table)

# ---------------------------------------------------------------------------
# Accepted values.

Table('accumOps', 'GL_ACCUM GL_LOAD GL_RETURN GL_MULT GL_ADD')
Table('compareFuncs', 'GL_NEVER GL_LESS GL_EQUAL GL_LEQUAL GL_GREATER GL_NOTEQUAL GL_GEQUAL GL_ALWAYS')
Table('bindTargets', 'GL_TEXTURE_1D GL_TEXTURE_2D GL_TEXTURE_3D_EXT')
Table('beginModes', 'GL_POINTS GL_LINES GL_LINE_LOOP GL_LINE_STRIP GL_TRIANGLES GL_TRIANGLE_STRIP '
                    'GL_TRIANGLE_FAN GL_QUADS GL_QUAD_STRIP GL_POLYGON')
Table('blendSrc', 'GL_ZERO GL_ONE GL_DST_COLOR GL_ONE_MINUS_DST_COLOR GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA '
                  'GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA GL_SRC_ALPHA_SATURATE')
Table('blendDst', 'GL_ZERO GL_ONE GL_SRC_COLOR GL_ONE_MINUS_SRC_COLOR GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA '
                  'GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA')
Table('listTypes', 'GL_BYTE GL_UNSIGNED_BYTE GL_SHORT GL_UNSIGNED_SHORT GL_INT GL_UNSIGNED_INT GL_FLOAT '
                   'GL_2_BYTES GL_3_BYTES GL_4_BYTES')
Table('clipPlanes', 'GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 GL_CLIP_PLANE4 GL_CLIP_PLANE5')
Table('faces', 'GL_FRONT GL_BACK GL_FRONT_AND_BACK')
Table('colorMaterialModes', 'GL_EMISSION GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_AMBIENT_AND_DIFFUSE')
Table('copyPixelTypes', 'GL_COLOR GL_DEPTH GL_STENCIL')
Table('texTargets1D', 'GL_TEXTURE_1D')
Table('texTargets2D', 'GL_TEXTURE_2D')
Table('texTargets3D', 'GL_TEXTURE_3D_EXT')
Table('texImageTargets1D', 'GL_TEXTURE_1D GL_PROXY_TEXTURE_1D')
Table('texImageTargets2D', 'GL_TEXTURE_2D GL_PROXY_TEXTURE_2D')
Table('texImageTargets3D', 'GL_TEXTURE_3D_EXT GL_PROXY_TEXTURE_3D_EXT')
Table('internalFormats',
      '1 2 3 4 GL_ALPHA GL_ALPHA4 GL_ALPHA8 GL_ALPHA12 GL_ALPHA16 GL_LUMINANCE GL_LUMINANCE4 GL_LUMINANCE8 '
      'GL_LUMINANCE12 GL_LUMINANCE16 GL_LUMINANCE_ALPHA GL_LUMINANCE4_ALPHA4 GL_LUMINANCE6_ALPHA2 '
      'GL_LUMINANCE8_ALPHA8 GL_LUMINANCE12_ALPHA4 GL_LUMINANCE12_ALPHA12 GL_LUMINANCE16_ALPHA16 GL_INTENSITY '
      'GL_INTENSITY4 GL_INTENSITY8 GL_INTENSITY12 GL_INTENSITY16 GL_R3_G3_B2 GL_RGB GL_RGB4 GL_RGB5 GL_RGB8 '
      'GL_RGB10 GL_RGB12 GL_RGB16 GL_RGBA GL_RGBA2 GL_RGBA4 GL_RGB5_A1 GL_RGBA8 GL_RGB10_A2 GL_RGBA12 GL_RGBA16')
Table('capabilities',
      'GL_ALPHA_TEST GL_AUTO_NORMAL GL_BLEND GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 '
      'GL_CLIP_PLANE4 GL_CLIP_PLANE5 GL_COLOR_LOGIC_OP GL_COLOR_MATERIAL GL_CULL_FACE GL_DEPTH_TEST GL_DITHER '
      'GL_FOG GL_LOGIC_OP GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7 '
      'GL_LIGHTING GL_LINE_SMOOTH GL_LINE_STIPPLE GL_MAP1_COLOR_4 GL_MAP1_INDEX GL_MAP1_NORMAL '
      'GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4 '
      'GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP2_COLOR_4 GL_MAP2_INDEX GL_MAP2_NORMAL GL_MAP2_TEXTURE_COORD_1 '
      'GL_MAP2_TEXTURE_COORD_2 GL_MAP2_TEXTURE_COORD_3 GL_MAP2_TEXTURE_COORD_4 GL_MAP2_VERTEX_3 '
      'GL_MAP2_VERTEX_4 GL_NORMALIZE GL_POINT_SMOOTH GL_POLYGON_OFFSET_FILL GL_POLYGON_OFFSET_LINE '
      'GL_POLYGON_OFFSET_POINT GL_POLYGON_SMOOTH GL_POLYGON_STIPPLE GL_SCISSOR_TEST GL_STENCIL_TEST '
      'GL_TEXTURE_1D GL_TEXTURE_2D GL_TEXTURE_3D_EXT GL_TEXTURE_GEN_Q GL_TEXTURE_GEN_R GL_TEXTURE_GEN_S '
      'GL_TEXTURE_GEN_T GL_RESCALE_NORMAL_EXT')
Table('queryCapabilities',
      ' '.join(__import__('glapi').TABLES['capabilities']) +
      ' GL_VERTEX_ARRAY GL_NORMAL_ARRAY GL_COLOR_ARRAY GL_INDEX_ARRAY GL_TEXTURE_COORD_ARRAY GL_EDGE_FLAG_ARRAY')
Table('drawBuffers', 'GL_NONE GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT '
                     'GL_RIGHT GL_FRONT_AND_BACK GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3')
Table('readBuffers', 'GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT '
                     'GL_RIGHT GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3')
Table('pixelFormats', 'GL_COLOR_INDEX GL_STENCIL_INDEX GL_DEPTH_COMPONENT GL_RED GL_GREEN GL_BLUE GL_ALPHA '
                      'GL_RGB GL_RGBA GL_LUMINANCE GL_LUMINANCE_ALPHA GL_ABGR_EXT')
Table('texFormats', 'GL_COLOR_INDEX GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_RGB GL_RGBA GL_LUMINANCE '
                    'GL_LUMINANCE_ALPHA GL_ABGR_EXT')
Table('pixelTypes', 'GL_UNSIGNED_BYTE GL_BYTE GL_BITMAP GL_UNSIGNED_SHORT GL_SHORT GL_UNSIGNED_INT GL_INT '
                    'GL_FLOAT')
Table('evalMesh1Modes', 'GL_POINT GL_LINE')
Table('polygonModes', 'GL_POINT GL_LINE GL_FILL')
Table('feedbackTypes', 'GL_2D GL_3D GL_3D_COLOR GL_3D_COLOR_TEXTURE GL_4D_COLOR_TEXTURE')
Table('fogParams', 'GL_FOG_MODE GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_INDEX')
Table('fogVectorParams', 'GL_FOG_MODE GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_INDEX GL_FOG_COLOR')
Table('fogModes', 'GL_LINEAR GL_EXP GL_EXP2')
Table('frontFaceModes', 'GL_CW GL_CCW')
Table('lights', 'GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7')
Table('lightParams', 'GL_SPOT_EXPONENT GL_SPOT_CUTOFF GL_CONSTANT_ATTENUATION GL_LINEAR_ATTENUATION '
                     'GL_QUADRATIC_ATTENUATION')
Table('lightVectorParams', 'GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_POSITION GL_SPOT_DIRECTION GL_SPOT_EXPONENT '
                           'GL_SPOT_CUTOFF GL_CONSTANT_ATTENUATION GL_LINEAR_ATTENUATION '
                           'GL_QUADRATIC_ATTENUATION')
Table('lightModelParams', 'GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE')
Table('lightModelVectorParams', 'GL_LIGHT_MODEL_AMBIENT GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE')
Table('map1Targets', 'GL_MAP1_COLOR_4 GL_MAP1_INDEX GL_MAP1_NORMAL GL_MAP1_TEXTURE_COORD_1 '
                     'GL_MAP1_TEXTURE_COORD_2 GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4 '
                     'GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4')
Table('map2Targets', 'GL_MAP2_COLOR_4 GL_MAP2_INDEX GL_MAP2_NORMAL GL_MAP2_TEXTURE_COORD_1 '
                     'GL_MAP2_TEXTURE_COORD_2 GL_MAP2_TEXTURE_COORD_3 GL_MAP2_TEXTURE_COORD_4 '
                     'GL_MAP2_VERTEX_3 GL_MAP2_VERTEX_4')
Table('mapTargets', ' '.join(__import__('glapi').TABLES['map1Targets'] + __import__('glapi').TABLES['map2Targets']))
Table('mapQueries', 'GL_COEFF GL_ORDER GL_DOMAIN')
Table('materialParams', 'GL_SHININESS')
Table('materialVectorParams', 'GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_EMISSION GL_SHININESS '
                              'GL_AMBIENT_AND_DIFFUSE GL_COLOR_INDEXES')
Table('matrixModes', 'GL_MODELVIEW GL_PROJECTION GL_TEXTURE')
Table('listModes', 'GL_COMPILE GL_COMPILE_AND_EXECUTE')
Table('pixelMaps', 'GL_PIXEL_MAP_I_TO_I GL_PIXEL_MAP_S_TO_S GL_PIXEL_MAP_I_TO_R GL_PIXEL_MAP_I_TO_G '
                   'GL_PIXEL_MAP_I_TO_B GL_PIXEL_MAP_I_TO_A GL_PIXEL_MAP_R_TO_R GL_PIXEL_MAP_G_TO_G '
                   'GL_PIXEL_MAP_B_TO_B GL_PIXEL_MAP_A_TO_A')
Table('pixelStoreParams', 'GL_PACK_SWAP_BYTES GL_PACK_LSB_FIRST GL_PACK_ROW_LENGTH GL_PACK_SKIP_ROWS '
                          'GL_PACK_SKIP_PIXELS GL_PACK_ALIGNMENT GL_UNPACK_SWAP_BYTES GL_UNPACK_LSB_FIRST '
                          'GL_UNPACK_ROW_LENGTH GL_UNPACK_SKIP_ROWS GL_UNPACK_SKIP_PIXELS GL_UNPACK_ALIGNMENT '
                          'GL_PACK_SKIP_IMAGES_EXT GL_PACK_IMAGE_HEIGHT_EXT GL_UNPACK_SKIP_IMAGES_EXT '
                          'GL_UNPACK_IMAGE_HEIGHT_EXT')
Table('pixelTransferParams', 'GL_MAP_COLOR GL_MAP_STENCIL GL_INDEX_SHIFT GL_INDEX_OFFSET GL_RED_SCALE '
                             'GL_RED_BIAS GL_GREEN_SCALE GL_GREEN_BIAS GL_BLUE_SCALE GL_BLUE_BIAS '
                             'GL_ALPHA_SCALE GL_ALPHA_BIAS GL_DEPTH_SCALE GL_DEPTH_BIAS')
Table('hintTargets', 'GL_FOG_HINT GL_LINE_SMOOTH_HINT GL_PERSPECTIVE_CORRECTION_HINT GL_POINT_SMOOTH_HINT '
                     'GL_POLYGON_SMOOTH_HINT')
Table('hintModes', 'GL_FASTEST GL_NICEST GL_DONT_CARE')
Table('logicOps', 'GL_CLEAR GL_SET GL_COPY GL_COPY_INVERTED GL_NOOP GL_INVERT GL_AND GL_NAND GL_OR GL_NOR '
                  'GL_XOR GL_EQUIV GL_AND_REVERSE GL_AND_INVERTED GL_OR_REVERSE GL_OR_INVERTED')
Table('renderModes', 'GL_RENDER GL_SELECT GL_FEEDBACK')
Table('shadeModels', 'GL_FLAT GL_SMOOTH')
Table('stencilOps', 'GL_KEEP GL_ZERO GL_REPLACE GL_INCR GL_DECR GL_INVERT')
Table('stringNames', 'GL_VENDOR GL_RENDERER GL_VERSION GL_EXTENSIONS')
Table('texEnvTargets', 'GL_TEXTURE_ENV')
Table('texEnvParams', 'GL_TEXTURE_ENV_MODE')
Table('texEnvVectorParams', 'GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR')
Table('texEnvModes', 'GL_MODULATE GL_DECAL GL_BLEND GL_REPLACE')
Table('texGenCoords', 'GL_S GL_T GL_R GL_Q')
Table('texGenParams', 'GL_TEXTURE_GEN_MODE')
Table('texGenVectorParams', 'GL_TEXTURE_GEN_MODE GL_OBJECT_PLANE GL_EYE_PLANE')
Table('texGenModes', 'GL_OBJECT_LINEAR GL_EYE_LINEAR GL_SPHERE_MAP')
Table('texParamTargets', 'GL_TEXTURE_1D GL_TEXTURE_2D GL_TEXTURE_3D_EXT')
Table('texParams', 'GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER GL_TEXTURE_WRAP_S GL_TEXTURE_WRAP_T '
                   'GL_TEXTURE_WRAP_R_EXT GL_TEXTURE_PRIORITY')
Table('texVectorParams', 'GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER GL_TEXTURE_WRAP_S GL_TEXTURE_WRAP_T '
                         'GL_TEXTURE_WRAP_R_EXT GL_TEXTURE_BORDER_COLOR GL_TEXTURE_PRIORITY')
Table('texGetParams', 'GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER GL_TEXTURE_WRAP_S GL_TEXTURE_WRAP_T '
                      'GL_TEXTURE_WRAP_R_EXT GL_TEXTURE_BORDER_COLOR GL_TEXTURE_PRIORITY GL_TEXTURE_RESIDENT')
Table('minFilters', 'GL_NEAREST GL_LINEAR GL_NEAREST_MIPMAP_NEAREST GL_LINEAR_MIPMAP_NEAREST '
                    'GL_NEAREST_MIPMAP_LINEAR GL_LINEAR_MIPMAP_LINEAR')
Table('magFilters', 'GL_NEAREST GL_LINEAR')
Table('wrapModes', 'GL_CLAMP GL_REPEAT')
Table('texLevelTargets', 'GL_TEXTURE_1D GL_TEXTURE_2D GL_PROXY_TEXTURE_1D GL_PROXY_TEXTURE_2D '
                         'GL_TEXTURE_3D_EXT GL_PROXY_TEXTURE_3D_EXT')
Table('texLevelParams', 'GL_TEXTURE_WIDTH GL_TEXTURE_HEIGHT GL_TEXTURE_DEPTH_EXT GL_TEXTURE_COMPONENTS '
                        'GL_TEXTURE_BORDER GL_TEXTURE_RED_SIZE GL_TEXTURE_GREEN_SIZE GL_TEXTURE_BLUE_SIZE '
                        'GL_TEXTURE_ALPHA_SIZE GL_TEXTURE_LUMINANCE_SIZE GL_TEXTURE_INTENSITY_SIZE')
Table('texImageGetTargets', 'GL_TEXTURE_1D GL_TEXTURE_2D GL_TEXTURE_3D_EXT')

# The glGet parameter names and how many values each returns: the accepted
# values of the glGet family and the size table both come from here.
# GL 1.1 first, then the imaging, multisample and vendor names.
GetParams('getParams', 16,
          'GL_MODELVIEW_MATRIX GL_PROJECTION_MATRIX GL_TEXTURE_MATRIX GL_COLOR_MATRIX')
GetParams('getParams', 4,
          'GL_CURRENT_COLOR GL_CURRENT_TEXTURE_COORDS GL_CURRENT_RASTER_COLOR '
          'GL_CURRENT_RASTER_TEXTURE_COORDS GL_CURRENT_RASTER_POSITION GL_LIGHT_MODEL_AMBIENT GL_FOG_COLOR '
          'GL_ACCUM_CLEAR_VALUE GL_VIEWPORT GL_SCISSOR_BOX GL_COLOR_CLEAR_VALUE GL_COLOR_WRITEMASK '
          'GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_4 GL_MAP1_VERTEX_4 GL_MAP2_COLOR_4 GL_MAP2_TEXTURE_COORD_4 '
          'GL_MAP2_VERTEX_4 GL_MAP2_GRID_DOMAIN GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 '
          'GL_CLIP_PLANE4 GL_CLIP_PLANE5')
GetParams('getParams', 3,
          'GL_CURRENT_NORMAL GL_MAP1_NORMAL GL_MAP1_TEXTURE_COORD_3 GL_MAP1_VERTEX_3 GL_MAP2_NORMAL '
          'GL_MAP2_TEXTURE_COORD_3 GL_MAP2_VERTEX_3')
GetParams('getParams', 2,
          'GL_POINT_SIZE_RANGE GL_LINE_WIDTH_RANGE GL_POLYGON_MODE GL_DEPTH_RANGE GL_MAX_VIEWPORT_DIMS '
          'GL_MAP1_TEXTURE_COORD_2 GL_MAP2_TEXTURE_COORD_2 GL_MAP1_GRID_DOMAIN GL_MAP2_GRID_SEGMENTS')
GetParams('getParams', 1,
          'GL_CURRENT_INDEX GL_CURRENT_RASTER_INDEX GL_CURRENT_RASTER_POSITION_VALID '
          'GL_CURRENT_RASTER_DISTANCE GL_POINT_SMOOTH GL_POINT_SIZE GL_POINT_SIZE_GRANULARITY '
          'GL_LINE_SMOOTH GL_LINE_WIDTH GL_LINE_WIDTH_GRANULARITY GL_LINE_STIPPLE GL_LINE_STIPPLE_PATTERN '
          'GL_LINE_STIPPLE_REPEAT GL_LIST_MODE GL_MAX_LIST_NESTING GL_LIST_BASE GL_LIST_INDEX '
          'GL_POLYGON_SMOOTH GL_POLYGON_STIPPLE GL_EDGE_FLAG GL_CULL_FACE GL_CULL_FACE_MODE GL_FRONT_FACE '
          'GL_LIGHTING GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE GL_SHADE_MODEL '
          'GL_COLOR_MATERIAL_FACE GL_COLOR_MATERIAL_PARAMETER GL_COLOR_MATERIAL GL_FOG GL_FOG_INDEX '
          'GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_MODE GL_DEPTH_TEST GL_DEPTH_WRITEMASK '
          'GL_DEPTH_CLEAR_VALUE GL_DEPTH_FUNC GL_STENCIL_TEST GL_STENCIL_CLEAR_VALUE GL_STENCIL_FUNC '
          'GL_STENCIL_VALUE_MASK GL_STENCIL_FAIL GL_STENCIL_PASS_DEPTH_FAIL GL_STENCIL_PASS_DEPTH_PASS '
          'GL_STENCIL_REF GL_STENCIL_WRITEMASK GL_MATRIX_MODE GL_NORMALIZE GL_MODELVIEW_STACK_DEPTH '
          'GL_PROJECTION_STACK_DEPTH GL_TEXTURE_STACK_DEPTH GL_ATTRIB_STACK_DEPTH '
          'GL_CLIENT_ATTRIB_STACK_DEPTH GL_ALPHA_TEST GL_ALPHA_TEST_FUNC GL_ALPHA_TEST_REF GL_DITHER '
          'GL_BLEND_DST GL_BLEND_SRC GL_BLEND GL_LOGIC_OP_MODE GL_LOGIC_OP GL_COLOR_LOGIC_OP GL_AUX_BUFFERS '
          'GL_DRAW_BUFFER GL_READ_BUFFER GL_SCISSOR_TEST GL_INDEX_CLEAR_VALUE GL_INDEX_WRITEMASK '
          'GL_INDEX_MODE GL_RGBA_MODE GL_DOUBLEBUFFER GL_STEREO GL_RENDER_MODE '
          'GL_PERSPECTIVE_CORRECTION_HINT GL_POINT_SMOOTH_HINT GL_LINE_SMOOTH_HINT GL_POLYGON_SMOOTH_HINT '
          'GL_FOG_HINT GL_TEXTURE_GEN_S GL_TEXTURE_GEN_T GL_TEXTURE_GEN_R GL_TEXTURE_GEN_Q '
          'GL_PIXEL_MAP_I_TO_I_SIZE GL_PIXEL_MAP_S_TO_S_SIZE GL_PIXEL_MAP_I_TO_R_SIZE '
          'GL_PIXEL_MAP_I_TO_G_SIZE GL_PIXEL_MAP_I_TO_B_SIZE GL_PIXEL_MAP_I_TO_A_SIZE '
          'GL_PIXEL_MAP_R_TO_R_SIZE GL_PIXEL_MAP_G_TO_G_SIZE GL_PIXEL_MAP_B_TO_B_SIZE '
          'GL_PIXEL_MAP_A_TO_A_SIZE GL_UNPACK_SWAP_BYTES GL_UNPACK_LSB_FIRST GL_UNPACK_ROW_LENGTH '
          'GL_UNPACK_SKIP_ROWS GL_UNPACK_SKIP_PIXELS GL_UNPACK_ALIGNMENT GL_PACK_SWAP_BYTES '
          'GL_PACK_LSB_FIRST GL_PACK_ROW_LENGTH GL_PACK_SKIP_ROWS GL_PACK_SKIP_PIXELS GL_PACK_ALIGNMENT '
          'GL_MAP_COLOR GL_MAP_STENCIL GL_INDEX_SHIFT GL_INDEX_OFFSET GL_RED_SCALE GL_RED_BIAS GL_ZOOM_X '
          'GL_ZOOM_Y GL_GREEN_SCALE GL_GREEN_BIAS GL_BLUE_SCALE GL_BLUE_BIAS GL_ALPHA_SCALE GL_ALPHA_BIAS '
          'GL_DEPTH_SCALE GL_DEPTH_BIAS GL_MAX_EVAL_ORDER GL_MAX_LIGHTS GL_MAX_CLIP_PLANES '
          'GL_MAX_TEXTURE_SIZE GL_MAX_PIXEL_MAP_TABLE GL_MAX_ATTRIB_STACK_DEPTH '
          'GL_MAX_MODELVIEW_STACK_DEPTH GL_MAX_NAME_STACK_DEPTH GL_MAX_PROJECTION_STACK_DEPTH '
          'GL_MAX_TEXTURE_STACK_DEPTH GL_MAX_CLIENT_ATTRIB_STACK_DEPTH GL_SUBPIXEL_BITS GL_INDEX_BITS '
          'GL_RED_BITS GL_GREEN_BITS GL_BLUE_BITS GL_ALPHA_BITS GL_DEPTH_BITS GL_STENCIL_BITS '
          'GL_ACCUM_RED_BITS GL_ACCUM_GREEN_BITS GL_ACCUM_BLUE_BITS GL_ACCUM_ALPHA_BITS GL_NAME_STACK_DEPTH '
          'GL_AUTO_NORMAL GL_MAP1_INDEX GL_MAP1_TEXTURE_COORD_1 GL_MAP2_INDEX GL_MAP2_TEXTURE_COORD_1 '
          'GL_MAP1_GRID_SEGMENTS GL_TEXTURE_1D GL_TEXTURE_2D GL_FEEDBACK_BUFFER_SIZE '
          'GL_FEEDBACK_BUFFER_TYPE GL_SELECTION_BUFFER_SIZE GL_POLYGON_OFFSET_UNITS GL_POLYGON_OFFSET_POINT '
          'GL_POLYGON_OFFSET_LINE GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 '
          'GL_LIGHT7 GL_POLYGON_OFFSET_FILL GL_POLYGON_OFFSET_FACTOR GL_RESCALE_NORMAL_EXT '
          'GL_TEXTURE_BINDING_1D GL_TEXTURE_BINDING_2D GL_PACK_SKIP_IMAGES_EXT GL_PACK_IMAGE_HEIGHT_EXT '
          'GL_UNPACK_SKIP_IMAGES_EXT GL_UNPACK_IMAGE_HEIGHT_EXT GL_TEXTURE_3D_EXT '
          'GL_MAX_3D_TEXTURE_SIZE_EXT GL_VERTEX_ARRAY GL_NORMAL_ARRAY GL_COLOR_ARRAY GL_INDEX_ARRAY '
          'GL_TEXTURE_COORD_ARRAY GL_EDGE_FLAG_ARRAY GL_VERTEX_ARRAY_SIZE GL_VERTEX_ARRAY_TYPE '
          'GL_VERTEX_ARRAY_STRIDE GL_NORMAL_ARRAY_TYPE GL_NORMAL_ARRAY_STRIDE GL_COLOR_ARRAY_SIZE '
          'GL_COLOR_ARRAY_TYPE GL_COLOR_ARRAY_STRIDE GL_INDEX_ARRAY_TYPE GL_INDEX_ARRAY_STRIDE '
          'GL_TEXTURE_COORD_ARRAY_SIZE GL_TEXTURE_COORD_ARRAY_TYPE GL_TEXTURE_COORD_ARRAY_STRIDE '
          'GL_EDGE_FLAG_ARRAY_STRIDE GL_COLOR_MATRIX_STACK_DEPTH GL_MAX_COLOR_MATRIX_STACK_DEPTH '
          'GL_POST_COLOR_MATRIX_RED_SCALE GL_POST_COLOR_MATRIX_GREEN_SCALE GL_POST_COLOR_MATRIX_BLUE_SCALE '
          'GL_POST_COLOR_MATRIX_ALPHA_SCALE GL_POST_COLOR_MATRIX_RED_BIAS GL_POST_COLOR_MATRIX_GREEN_BIAS '
          'GL_POST_COLOR_MATRIX_BLUE_BIAS GL_POST_COLOR_MATRIX_ALPHA_BIAS GL_COLOR_TABLE '
          'GL_POST_CONVOLUTION_COLOR_TABLE GL_POST_COLOR_MATRIX_COLOR_TABLE GL_CONVOLUTION_1D_EXT '
          'GL_CONVOLUTION_2D_EXT GL_SEPARABLE_2D_EXT GL_POST_CONVOLUTION_RED_SCALE_EXT '
          'GL_POST_CONVOLUTION_GREEN_SCALE_EXT GL_POST_CONVOLUTION_BLUE_SCALE_EXT '
          'GL_POST_CONVOLUTION_ALPHA_SCALE_EXT GL_POST_CONVOLUTION_RED_BIAS_EXT '
          'GL_POST_CONVOLUTION_GREEN_BIAS_EXT GL_POST_CONVOLUTION_BLUE_BIAS_EXT '
          'GL_POST_CONVOLUTION_ALPHA_BIAS_EXT GL_HISTOGRAM_EXT GL_MINMAX_EXT GL_MULTISAMPLE '
          'GL_SAMPLE_ALPHA_TO_COVERAGE GL_SAMPLE_ALPHA_TO_ONE GL_SAMPLE_COVERAGE GL_SAMPLE_BUFFERS '
          'GL_SAMPLES GL_SAMPLE_COVERAGE_VALUE GL_SAMPLE_COVERAGE_INVERT GL_SAMPLE_PATTERN_EXT '
          'GL_TEXTURE_COLOR_TABLE_SGI GL_DETAIL_TEXTURE_2D_BINDING_SGIS GL_PACK_CMYK_HINT_EXT '
          'GL_UNPACK_CMYK_HINT_EXT')

BitTable('clearBits', None,
         'GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT')
BitTable('attribBits', 'GL_ALL_ATTRIB_BITS',
         'GL_ACCUM_BUFFER_BIT GL_COLOR_BUFFER_BIT GL_CURRENT_BIT GL_DEPTH_BUFFER_BIT GL_ENABLE_BIT GL_EVAL_BIT '
         'GL_FOG_BIT GL_HINT_BIT GL_LIGHTING_BIT GL_LINE_BIT GL_LIST_BIT GL_MULTISAMPLE_BIT_EXT '
         'GL_PIXEL_MODE_BIT GL_POINT_BIT GL_POLYGON_BIT GL_POLYGON_STIPPLE_BIT GL_SCISSOR_BIT '
         'GL_STENCIL_BUFFER_BIT GL_TEXTURE_BIT GL_TRANSFORM_BIT GL_VIEWPORT_BIT')
BitTable('clientAttribBits', 'GL_CLIENT_ALL_ATTRIB_BITS',
         'GL_CLIENT_PIXEL_STORE_BIT GL_CLIENT_VERTEX_ARRAY_BIT')

# ---------------------------------------------------------------------------
# Shorthands.

F, D = Float('GLfloat'), Float('GLdouble')
CF, CD = Float('GLclampf'), Float('GLclampd')
I, UI, SZ = Int('GLint'), Int('GLuint'), Int('GLsizei')
S, US, B, UB = Int('GLshort'), Int('GLushort'), Int('GLbyte'), Int('GLubyte')
BOOL = Bool()


def E(table):
    return Enum(table)


# The GL type token, C type and short suffix of the vector forms.
SUFFIX = {
    'b': ('GLbyte', 'GL_BYTE'), 'ub': ('GLubyte', 'GL_UNSIGNED_BYTE'),
    's': ('GLshort', 'GL_SHORT'), 'us': ('GLushort', 'GL_UNSIGNED_SHORT'),
    'i': ('GLint', 'GL_INT'), 'ui': ('GLuint', 'GL_UNSIGNED_INT'),
    'f': ('GLfloat', 'GL_FLOAT'), 'd': ('GLdouble', 'GL_DOUBLE'),
}


def scalar(suffix):
    ctype = SUFFIX[suffix][0]
    return Float(ctype) if suffix in 'fd' else Int(ctype)


def vector(suffix, n, name='v'):
    ctype, token = SUFFIX[suffix]
    return (In(f'const {ctype} *', token, n), name)


def family(base, counts, suffixes, names, extra=(), hex_bytes=()):
    """glColor3f and friends: the scalar and vector forms of one call."""
    for n in counts:
        for s in suffixes:
            kind = Hex(SUFFIX[s][0]) if (n, s) in hex_bytes else scalar(s)
            Fn(f'{base}{n}{s}', 'void', [(kind, p) for p in names[:n]], extra)
            Fn(f'{base}{n}{s}v', 'void', [vector(s, n)], extra)


# ---------------------------------------------------------------------------
# The entry points, in call-id order where that reads well.

Fn('glAccum', 'void', [(E('accumOps'), 'op'), (F, 'value')])
Fn('glAlphaFunc', 'void', [(E('compareFuncs'), 'func'), (CF, 'ref')])
Fn('glAreTexturesResident', 'GLboolean', [(SZ, 'n'), (In('const GLuint *', 'GL_UNSIGNED_INT', 'a.n'), 'textures'),
                                          (Out('GLboolean *', 'OGLD_TYPE_BOOLEAN', 'a.n'), 'residences')])
Handwritten('glArrayElement')
Fn('glBegin', 'void', [(E('beginModes'), 'mode')], ['begin'])
Fn('glBindTexture', 'void', [(E('bindTargets'), 'target'), (UI, 'texture')])
Fn('glBitmap', 'void', [(SZ, 'width'), (SZ, 'height'), (F, 'xorig'), (F, 'yorig'), (F, 'xmove'), (F, 'ymove'),
                        (In('const GLubyte *', 'GL_BITMAP',
                            'ogldSizeUnpack(a.width, a.height, 1, GL_COLOR_INDEX, GL_BITMAP)'), 'bitmap')], ['draws'])
Fn('glBlendFunc', 'void', [(E('blendSrc'), 'sfactor'), (E('blendDst'), 'dfactor')])
Fn('glCallList', 'void', [(UI, 'list')], ['call_list', 'draws'])
Fn('glCallLists', 'void', [(SZ, 'n'), (E('listTypes'), 'type'),
                           (In('const GLvoid *', 'type', 'ogldValidCount(a.n, a.n)'), 'lists')], ['draws'])
Fn('glClear', 'void', [(Bits('clearBits'), 'mask')], ['clear', 'draws'])
Fn('glClearAccum', 'void', [(F, 'red'), (F, 'green'), (F, 'blue'), (F, 'alpha')])
Fn('glClearColor', 'void', [(CF, 'red'), (CF, 'green'), (CF, 'blue'), (CF, 'alpha')])
Fn('glClearDepth', 'void', [(CD, 'depth')])
Fn('glClearIndex', 'void', [(F, 'c')])
Fn('glClearStencil', 'void', [(I, 's')])
Fn('glClipPlane', 'void', [(E('clipPlanes'), 'plane'), (In('const GLdouble *', 'GL_DOUBLE', 4), 'equation')])
Handwritten('glColorPointer')
family('glColor', (3, 4), ('b', 'd', 'f', 'i', 's', 'ub', 'ui', 'us'), ('red', 'green', 'blue', 'alpha'),
       ['color'], hex_bytes={(3, 'b'), (3, 'ub'), (4, 'b'), (4, 'ub')})
Fn('glColorMask', 'void', [(BOOL, 'red'), (BOOL, 'green'), (BOOL, 'blue'), (BOOL, 'alpha')])
Fn('glColorMaterial', 'void', [(E('faces'), 'face'), (E('colorMaterialModes'), 'mode')])
Fn('glCopyPixels', 'void', [(I, 'x'), (I, 'y'), (SZ, 'width'), (SZ, 'height'), (E('copyPixelTypes'), 'type')], ['draws'])
Fn('glCopyTexImage1D', 'void', [(E('texTargets1D'), 'target'), (I, 'level'),
                                (Enum('internalFormats'), 'internalformat'), (I, 'x'), (I, 'y'),
                                (SZ, 'width'), (I, 'border')])
Fn('glCopyTexImage2D', 'void', [(E('texTargets2D'), 'target'), (I, 'level'),
                                (Enum('internalFormats'), 'internalformat'), (I, 'x'), (I, 'y'),
                                (SZ, 'width'), (SZ, 'height'), (I, 'border')])
Fn('glCopyTexSubImage1D', 'void', [(E('texTargets1D'), 'target'), (I, 'level'), (I, 'xoffset'), (I, 'x'),
                                   (I, 'y'), (SZ, 'width')])
Fn('glCopyTexSubImage2D', 'void', [(E('texTargets2D'), 'target'), (I, 'level'), (I, 'xoffset'), (I, 'yoffset'),
                                   (I, 'x'), (I, 'y'), (SZ, 'width'), (SZ, 'height')])
Fn('glCullFace', 'void', [(E('faces'), 'mode')])
Fn('glDeleteLists', 'void', [(UI, 'list'), (SZ, 'range')], ['delete_lists'])
Fn('glDeleteTextures', 'void', [(SZ, 'n'), (In('const GLuint *', 'GL_UNSIGNED_INT', 'a.n'), 'textures')])
Fn('glDepthFunc', 'void', [(E('compareFuncs'), 'func')])
Fn('glDepthMask', 'void', [(BOOL, 'flag')])
Fn('glDepthRange', 'void', [(CD, 'zNear'), (CD, 'zFar')])
Fn('glDisable', 'void', [(E('capabilities'), 'cap')], ['disable'])
Handwritten('glDisableClientState')
Handwritten('glDrawArrays')
Fn('glDrawBuffer', 'void', [(E('drawBuffers'), 'mode')])
Handwritten('glDrawElements')
Fn('glDrawPixels', 'void', [(SZ, 'width'), (SZ, 'height'), (E('pixelFormats'), 'format'), (E('pixelTypes'), 'type'),
                            (In('const GLvoid *', 'type',
                                'ogldValidPixels(ogldSizeUnpack(a.width, a.height, 1, a.format, a.type), '
                                'a.width, a.height, a.format, a.type)'), 'pixels')],
   ['draw_pixels', 'draws'])
Fn('glEdgeFlag', 'void', [(BOOL, 'flag')])
Handwritten('glEdgeFlagPointer')
Fn('glEdgeFlagv', 'void', [(In('const GLboolean *', 'OGLD_TYPE_BOOLEAN', 1), 'flag')])
Fn('glEnable', 'void', [(E('capabilities'), 'cap')], ['enable'])
Handwritten('glEnableClientState')
Fn('glEnd', 'void', [], ['end', 'draws'])
Fn('glEndList', 'void', [], ['end_list'])
Fn('glEvalCoord1d', 'void', [(D, 'u')])
Fn('glEvalCoord1dv', 'void', [(In('const GLdouble *', 'GL_DOUBLE', 1), 'u')])
Fn('glEvalCoord1f', 'void', [(F, 'u')])
Fn('glEvalCoord1fv', 'void', [(In('const GLfloat *', 'GL_FLOAT', 1), 'u')])
Fn('glEvalCoord2d', 'void', [(D, 'u'), (D, 'v')])
Fn('glEvalCoord2dv', 'void', [(In('const GLdouble *', 'GL_DOUBLE', 2), 'u')])
Fn('glEvalCoord2f', 'void', [(F, 'u'), (F, 'v')])
Fn('glEvalCoord2fv', 'void', [(In('const GLfloat *', 'GL_FLOAT', 2), 'u')])
Fn('glEvalMesh1', 'void', [(E('evalMesh1Modes'), 'mode'), (I, 'i1'), (I, 'i2')], ['draws'])
Fn('glEvalMesh2', 'void', [(E('polygonModes'), 'mode'), (I, 'i1'), (I, 'i2'), (I, 'j1'), (I, 'j2')],
   ['draws'])
Fn('glEvalPoint1', 'void', [(I, 'i')])
Fn('glEvalPoint2', 'void', [(I, 'i'), (I, 'j')])
Fn('glFeedbackBuffer', 'void', [(SZ, 'size'), (E('feedbackTypes'), 'type'),
                                (Out('GLfloat *', 'GL_FLOAT', 'a.size'), 'buffer')])
Fn('glFinish', 'void', [])
Fn('glFlush', 'void', [], ['flush'])
Fn('glFogf', 'void', [(E('fogParams'), 'pname'), (Setter('GLfloat', 'pname', {'GL_FOG_MODE': 'fogModes'}), 'param')])
Fn('glFogfv', 'void', [(E('fogVectorParams'), 'pname'),
                       (In('const GLfloat *', 'GL_FLOAT', 'ogldCountFog(a.pname)'), 'params')])
Fn('glFogi', 'void', [(E('fogParams'), 'pname'), (Setter('GLint', 'pname', {'GL_FOG_MODE': 'fogModes'}), 'param')])
Fn('glFogiv', 'void', [(E('fogVectorParams'), 'pname'),
                       (In('const GLint *', 'GL_INT', 'ogldCountFog(a.pname)'), 'params')])
Fn('glFrontFace', 'void', [(E('frontFaceModes'), 'mode')])
Fn('glFrustum', 'void', [(D, 'left'), (D, 'right'), (D, 'bottom'), (D, 'top'), (D, 'zNear'), (D, 'zFar')])
Fn('glGenLists', 'GLuint', [(SZ, 'range')])
Fn('glGenTextures', 'void', [(SZ, 'n'), (Out('GLuint *', 'GL_UNSIGNED_INT', 'a.n'), 'textures')])
Fn('glGetBooleanv', 'void', [(E('getParams'), 'pname'), (Out('GLboolean *', 'OGLD_TYPE_BOOLEAN', 'Size(a.pname)'),
                                                           'params')])
Fn('glGetClipPlane', 'void', [(E('clipPlanes'), 'plane'), (Out('GLdouble *', 'GL_DOUBLE', 4), 'equation')])
Fn('glGetDoublev', 'void', [(E('getParams'), 'pname'), (Out('GLdouble *', 'GL_DOUBLE', 'Size(a.pname)'), 'params')])
Handwritten('glGetError')
Fn('glGetFloatv', 'void', [(E('getParams'), 'pname'), (Out('GLfloat *', 'GL_FLOAT', 'Size(a.pname)'), 'params')])
Fn('glGetIntegerv', 'void', [(E('getParams'), 'pname'), (Out('GLint *', 'GL_INT', 'Size(a.pname)'), 'params')])
Fn('glGetLightfv', 'void', [(E('lights'), 'light'), (E('lightVectorParams'), 'pname'),
                            (Out('GLfloat *', 'GL_FLOAT', 'ogldCountLight(a.pname)'), 'params')])
Fn('glGetLightiv', 'void', [(E('lights'), 'light'), (E('lightVectorParams'), 'pname'),
                            (Out('GLint *', 'GL_INT', 'ogldCountLight(a.pname)'), 'params')])
for s, ctype, token in (('d', 'GLdouble', 'GL_DOUBLE'), ('f', 'GLfloat', 'GL_FLOAT'), ('i', 'GLint', 'GL_INT')):
    Fn(f'glGetMap{s}v', 'void', [(E('mapTargets'), 'target'), (E('mapQueries'), 'query'),
                                 (Out(f'{ctype} *', token, 'ogldCountGetMap(a.target, a.query)'), 'v')])
Fn('glGetMaterialfv', 'void', [(E('faces'), 'face'), (E('materialVectorParams'), 'pname'),
                               (Out('GLfloat *', 'GL_FLOAT', 'ogldCountMaterial(a.pname)'), 'params')])
Fn('glGetMaterialiv', 'void', [(E('faces'), 'face'), (E('materialVectorParams'), 'pname'),
                               (Out('GLint *', 'GL_INT', 'ogldCountMaterial(a.pname)'), 'params')])
for s, ctype, token in (('f', 'GLfloat', 'GL_FLOAT'), ('ui', 'GLuint', 'GL_UNSIGNED_INT'),
                        ('us', 'GLushort', 'GL_UNSIGNED_SHORT')):
    Fn(f'glGetPixelMap{s}v', 'void', [(E('pixelMaps'), 'map'),
                                      (Out(f'{ctype} *', token, 'ogldCountPixelMap(a.map)'), 'values')])
Handwritten('glGetPointerv')
Fn('glGetPolygonStipple', 'void', [(Out('GLubyte *', 'GL_UNSIGNED_BYTE',
                                        'ogldSizePack(32, 32, 1, GL_COLOR_INDEX, GL_BITMAP)'), 'mask')])
Fn('glGetString', 'const GLubyte *', [(E('stringNames'), 'name')])
Fn('glGetTexEnvfv', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvVectorParams'), 'pname'),
                             (Out('GLfloat *', 'GL_FLOAT', 'ogldCountTexEnv(a.pname)'), 'params')])
Fn('glGetTexEnviv', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvVectorParams'), 'pname'),
                             (Out('GLint *', 'GL_INT', 'ogldCountTexEnv(a.pname)'), 'params')])
for s, ctype, token in (('d', 'GLdouble', 'GL_DOUBLE'), ('f', 'GLfloat', 'GL_FLOAT'), ('i', 'GLint', 'GL_INT')):
    Fn(f'glGetTexGen{s}v', 'void', [(E('texGenCoords'), 'coord'), (E('texGenVectorParams'), 'pname'),
                                    (Out(f'{ctype} *', token, 'ogldCountTexGen(a.pname)'), 'params')])
Fn('glGetTexImage', 'void', [(E('texImageGetTargets'), 'target'), (I, 'level'), (E('texFormats'), 'format'),
                             (E('pixelTypes'), 'type'),
                             (Out('GLvoid *', 'type', 'ogldCountTexImage(a.target, a.level, a.format, a.type)'),
                              'pixels')])
Fn('glGetTexLevelParameterfv', 'void', [(E('texLevelTargets'), 'target'), (I, 'level'),
                                        (E('texLevelParams'), 'pname'), (Out('GLfloat *', 'GL_FLOAT', 1), 'params')])
Fn('glGetTexLevelParameteriv', 'void', [(E('texLevelTargets'), 'target'), (I, 'level'),
                                        (E('texLevelParams'), 'pname'), (Out('GLint *', 'GL_INT', 1), 'params')])
Fn('glGetTexParameterfv', 'void', [(E('texParamTargets'), 'target'), (E('texGetParams'), 'pname'),
                                   (Out('GLfloat *', 'GL_FLOAT', 'ogldCountTexParam(a.pname)'), 'params')])
Fn('glGetTexParameteriv', 'void', [(E('texParamTargets'), 'target'), (E('texGetParams'), 'pname'),
                                   (Out('GLint *', 'GL_INT', 'ogldCountTexParam(a.pname)'), 'params')])
Fn('glHint', 'void', [(E('hintTargets'), 'target'), (E('hintModes'), 'mode')])
Fn('glIndexMask', 'void', [(UI, 'mask')])
for s in ('d', 'f', 'i', 's', 'ub'):
    Fn(f'glIndex{s}', 'void', [(scalar(s), 'c')])
    Fn(f'glIndex{s}v', 'void', [vector(s, 1, 'c')])
Handwritten('glIndexPointer')
Fn('glInitNames', 'void', [])
Handwritten('glInterleavedArrays')
Fn('glIsEnabled', 'GLboolean', [(E('queryCapabilities'), 'cap')])
Fn('glIsList', 'GLboolean', [(UI, 'list')])
Fn('glIsTexture', 'GLboolean', [(UI, 'texture')])
Fn('glLightModelf', 'void', [(E('lightModelParams'), 'pname'), (F, 'param')])
Fn('glLightModelfv', 'void', [(E('lightModelVectorParams'), 'pname'),
                              (In('const GLfloat *', 'GL_FLOAT', 'ogldCountLightModel(a.pname)'), 'params')])
Fn('glLightModeli', 'void', [(E('lightModelParams'), 'pname'), (I, 'param')])
Fn('glLightModeliv', 'void', [(E('lightModelVectorParams'), 'pname'),
                              (In('const GLint *', 'GL_INT', 'ogldCountLightModel(a.pname)'), 'params')])
Fn('glLightf', 'void', [(E('lights'), 'light'), (E('lightParams'), 'pname'), (F, 'param')])
Fn('glLightfv', 'void', [(E('lights'), 'light'), (E('lightVectorParams'), 'pname'),
                         (In('const GLfloat *', 'GL_FLOAT', 'ogldCountLight(a.pname)'), 'params')])
Fn('glLighti', 'void', [(E('lights'), 'light'), (E('lightParams'), 'pname'), (I, 'param')])
Fn('glLightiv', 'void', [(E('lights'), 'light'), (E('lightVectorParams'), 'pname'),
                         (In('const GLint *', 'GL_INT', 'ogldCountLight(a.pname)'), 'params')])
Fn('glLineStipple', 'void', [(I, 'factor'), (US, 'pattern')], ['line_stipple'])
Fn('glLineWidth', 'void', [(F, 'width')])
Fn('glListBase', 'void', [(UI, 'base')])
Fn('glLoadIdentity', 'void', [])
Fn('glLoadMatrixd', 'void', [(In('const GLdouble *', 'GL_DOUBLE', 16), 'm')], ['load_matrixd'])
Fn('glLoadMatrixf', 'void', [(In('const GLfloat *', 'GL_FLOAT', 16), 'm')], ['load_matrixf'])
Fn('glLoadName', 'void', [(UI, 'name')])
Fn('glLogicOp', 'void', [(E('logicOps'), 'opcode')])
for s, ctype, token, f in (('d', 'GLdouble', 'GL_DOUBLE', D), ('f', 'GLfloat', 'GL_FLOAT', F)):
    Fn(f'glMap1{s}', 'void', [(E('map1Targets'), 'target'), (f, 'u1'), (f, 'u2'), (I, 'stride'), (I, 'order'),
                              (In(f'const {ctype} *', token,
                                  'ogldValidMap1(ogldCountMap1(a.target, a.stride, a.order), a.target, a.u1, a.u2, '
                                  'a.stride, a.order)'), 'points')])
for s, ctype, token, f in (('d', 'GLdouble', 'GL_DOUBLE', D), ('f', 'GLfloat', 'GL_FLOAT', F)):
    Fn(f'glMap2{s}', 'void', [(E('map2Targets'), 'target'), (f, 'u1'), (f, 'u2'), (I, 'ustride'), (I, 'uorder'),
                              (f, 'v1'), (f, 'v2'), (I, 'vstride'), (I, 'vorder'),
                              (In(f'const {ctype} *', token,
                                  'ogldValidMap2(ogldCountMap2(a.target, a.ustride, a.uorder, a.vstride, a.vorder), '
                                  'a.target, a.u1, a.u2, a.ustride, a.uorder, a.v1, a.v2, a.vstride, a.vorder)'),
                               'points')])
Fn('glMapGrid1d', 'void', [(I, 'un'), (D, 'u1'), (D, 'u2')])
Fn('glMapGrid1f', 'void', [(I, 'un'), (F, 'u1'), (F, 'u2')])
Fn('glMapGrid2d', 'void', [(I, 'un'), (D, 'u1'), (D, 'u2'), (I, 'vn'), (D, 'v1'), (D, 'v2')])
Fn('glMapGrid2f', 'void', [(I, 'un'), (F, 'u1'), (F, 'u2'), (I, 'vn'), (F, 'v1'), (F, 'v2')])
Fn('glMaterialf', 'void', [(E('faces'), 'face'), (E('materialParams'), 'pname'), (F, 'param')])
Fn('glMaterialfv', 'void', [(E('faces'), 'face'), (E('materialVectorParams'), 'pname'),
                            (In('const GLfloat *', 'GL_FLOAT', 'ogldCountMaterial(a.pname)'), 'params')])
Fn('glMateriali', 'void', [(E('faces'), 'face'), (E('materialParams'), 'pname'), (I, 'param')])
Fn('glMaterialiv', 'void', [(E('faces'), 'face'), (E('materialVectorParams'), 'pname'),
                            (In('const GLint *', 'GL_INT', 'ogldCountMaterial(a.pname)'), 'params')])
Fn('glMatrixMode', 'void', [(E('matrixModes'), 'mode')])
Fn('glMultMatrixd', 'void', [(In('const GLdouble *', 'GL_DOUBLE', 16), 'm')])
Fn('glMultMatrixf', 'void', [(In('const GLfloat *', 'GL_FLOAT', 16), 'm')])
Fn('glNewList', 'void', [(UI, 'list'), (E('listModes'), 'mode')], ['new_list'])
family('glNormal', (3,), ('b', 'd', 'f', 'i', 's'), ('nx', 'ny', 'nz'), hex_bytes={(3, 'b')})
Handwritten('glNormalPointer')
Fn('glOrtho', 'void', [(D, 'left'), (D, 'right'), (D, 'bottom'), (D, 'top'), (D, 'zNear'), (D, 'zFar')])
Fn('glPassThrough', 'void', [(F, 'token')])
for s, ctype, token in (('f', 'GLfloat', 'GL_FLOAT'), ('ui', 'GLuint', 'GL_UNSIGNED_INT'),
                        ('us', 'GLushort', 'GL_UNSIGNED_SHORT')):
    Fn(f'glPixelMap{s}v', 'void', [(E('pixelMaps'), 'map'), (SZ, 'mapsize'),
                                   (In(f'const {ctype} *', token, 'ogldValidPixelMap(a.mapsize, a.map, a.mapsize)'),
                                    'values')])
Fn('glPixelStoref', 'void', [(E('pixelStoreParams'), 'pname'), (F, 'param')])
Fn('glPixelStorei', 'void', [(E('pixelStoreParams'), 'pname'), (I, 'param')])
Fn('glPixelTransferf', 'void', [(E('pixelTransferParams'), 'pname'), (F, 'param')])
Fn('glPixelTransferi', 'void', [(E('pixelTransferParams'), 'pname'), (I, 'param')])
Fn('glPixelZoom', 'void', [(F, 'xfactor'), (F, 'yfactor')])
Fn('glPointSize', 'void', [(F, 'size')])
Fn('glPolygonMode', 'void', [(E('faces'), 'face'), (E('polygonModes'), 'mode')])
Fn('glPolygonOffset', 'void', [(Float('GLfloat', wide=True), 'factor'), (Float('GLfloat', wide=True), 'units')])
Fn('glPolygonStipple', 'void', [(In('const GLubyte *', 'GL_BITMAP',
                                    'ogldSizeUnpack(32, 32, 1, GL_COLOR_INDEX, GL_BITMAP)'), 'mask')],
   ['polygon_stipple'])
Fn('glPopAttrib', 'void', [])
Fn('glPopClientAttrib', 'void', [])
Fn('glPopMatrix', 'void', [])
Fn('glPopName', 'void', [])
Fn('glPrioritizeTextures', 'void', [(SZ, 'n'), (In('const GLuint *', 'GL_UNSIGNED_INT', 'a.n'), 'textures'),
                                    (In('const GLclampf *', 'GL_FLOAT', 'a.n'), 'priorities')])
Fn('glPushAttrib', 'void', [(Bits('attribBits'), 'mask')])
Fn('glPushClientAttrib', 'void', [(Bits('clientAttribBits'), 'mask')])
Fn('glPushMatrix', 'void', [])
Fn('glPushName', 'void', [(UI, 'name')])
family('glRasterPos', (2, 3, 4), ('d', 'f', 'i', 's'), ('x', 'y', 'z', 'w'))
Fn('glReadBuffer', 'void', [(E('readBuffers'), 'mode')])
Fn('glReadPixels', 'void', [(I, 'x'), (I, 'y'), (SZ, 'width'), (SZ, 'height'), (E('pixelFormats'), 'format'),
                            (E('pixelTypes'), 'type'),
                            (Out('GLvoid *', 'type', 'ogldSizePack(a.width, a.height, 1, a.format, a.type)'),
                             'pixels')])
for s in ('d', 'f', 'i', 's'):
    Fn(f'glRect{s}', 'void', [(scalar(s), p) for p in ('x1', 'y1', 'x2', 'y2')], ['draws'])
    Fn(f'glRect{s}v', 'void', [vector(s, 2, 'v1'), vector(s, 2, 'v2')], ['draws'])
Fn('glRenderMode', 'GLint', [(E('renderModes'), 'mode')])
Fn('glRotated', 'void', [(D, 'angle'), (D, 'x'), (D, 'y'), (D, 'z')])
Fn('glRotatef', 'void', [(F, 'angle'), (F, 'x'), (F, 'y'), (F, 'z')])
Fn('glScaled', 'void', [(D, 'x'), (D, 'y'), (D, 'z')], ['scale'])
Fn('glScalef', 'void', [(F, 'x'), (F, 'y'), (F, 'z')], ['scale'])
Fn('glScissor', 'void', [(I, 'x'), (I, 'y'), (SZ, 'width'), (SZ, 'height')])
Fn('glSelectBuffer', 'void', [(SZ, 'size'), (Out('GLuint *', 'GL_UNSIGNED_INT', 'a.size'), 'buffer')])
Fn('glShadeModel', 'void', [(E('shadeModels'), 'mode')], ['shade_model'])
Fn('glStencilFunc', 'void', [(E('compareFuncs'), 'func'), (I, 'ref'), (UI, 'mask')])
Fn('glStencilMask', 'void', [(UI, 'mask')])
Fn('glStencilOp', 'void', [(E('stencilOps'), 'fail'), (E('stencilOps'), 'zfail'), (E('stencilOps'), 'zpass')])
family('glTexCoord', (1, 2, 3, 4), ('d', 'f', 'i', 's'), ('s', 't', 'r', 'q'))
Handwritten('glTexCoordPointer')
TEX_ENV_NAMED = {'GL_TEXTURE_ENV_MODE': 'texEnvModes'}
Fn('glTexEnvf', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvParams'), 'pname'),
                         (Setter('GLfloat', 'pname', TEX_ENV_NAMED), 'param')])
Fn('glTexEnvfv', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvVectorParams'), 'pname'),
                          (In('const GLfloat *', 'GL_FLOAT', 'ogldCountTexEnv(a.pname)',
                              ('pname', TEX_ENV_NAMED)), 'params')])
Fn('glTexEnvi', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvParams'), 'pname'),
                         (Setter('GLint', 'pname', TEX_ENV_NAMED), 'param')])
Fn('glTexEnviv', 'void', [(E('texEnvTargets'), 'target'), (E('texEnvVectorParams'), 'pname'),
                          (In('const GLint *', 'GL_INT', 'ogldCountTexEnv(a.pname)', ('pname', TEX_ENV_NAMED)),
                           'params')])
TEX_GEN_NAMED = {'GL_TEXTURE_GEN_MODE': 'texGenModes'}
for s, ctype, token in (('d', 'GLdouble', 'GL_DOUBLE'), ('f', 'GLfloat', 'GL_FLOAT'), ('i', 'GLint', 'GL_INT')):
    Fn(f'glTexGen{s}', 'void', [(E('texGenCoords'), 'coord'), (E('texGenParams'), 'pname'),
                                (Setter(ctype, 'pname', TEX_GEN_NAMED), 'param')])
    Fn(f'glTexGen{s}v', 'void', [(E('texGenCoords'), 'coord'), (E('texGenVectorParams'), 'pname'),
                                 (In(f'const {ctype} *', token, 'ogldCountTexGen(a.pname)',
                                     ('pname', TEX_GEN_NAMED)), 'params')])
Fn('glTexImage1D', 'void', [(E('texImageTargets1D'), 'target'), (I, 'level'),
                            (EnumInt('GLint', 'internalFormats'), 'internalformat'), (SZ, 'width'), (I, 'border'),
                            (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                            (In('const GLvoid *', 'type',
                                'ogldValidTexImage(ogldSizeUnpack(a.width, 1, 1, a.format, a.type), 1, a.target, '
                                'a.level, a.internalformat, a.width, 1, 1, a.border, a.format, a.type)'),
                             'pixels')])
Fn('glTexImage2D', 'void', [(E('texImageTargets2D'), 'target'), (I, 'level'),
                            (EnumInt('GLint', 'internalFormats'), 'internalformat'), (SZ, 'width'), (SZ, 'height'),
                            (I, 'border'), (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                            (In('const GLvoid *', 'type',
                                'ogldValidTexImage(ogldSizeUnpack(a.width, a.height, 1, a.format, a.type), 2, '
                                'a.target, a.level, a.internalformat, a.width, a.height, 1, a.border, a.format, '
                                'a.type)'), 'pixels')])
TEX_PARAM_NAMED = {'GL_TEXTURE_MIN_FILTER': 'minFilters', 'GL_TEXTURE_MAG_FILTER': 'magFilters',
                   'GL_TEXTURE_WRAP_S': 'wrapModes', 'GL_TEXTURE_WRAP_T': 'wrapModes',
                   'GL_TEXTURE_WRAP_R_EXT': 'wrapModes'}
Fn('glTexParameterf', 'void', [(E('texParamTargets'), 'target'), (E('texParams'), 'pname'),
                               (Setter('GLfloat', 'pname', TEX_PARAM_NAMED, wide=['GL_TEXTURE_PRIORITY']), 'param')])
Fn('glTexParameterfv', 'void', [(E('texParamTargets'), 'target'), (E('texVectorParams'), 'pname'),
                                (In('const GLfloat *', 'GL_FLOAT', 'ogldCountTexParam(a.pname)',
                                    ('pname', TEX_PARAM_NAMED)), 'params')])
Fn('glTexParameteri', 'void', [(E('texParamTargets'), 'target'), (E('texParams'), 'pname'),
                               (Setter('GLint', 'pname', TEX_PARAM_NAMED), 'param')])
Fn('glTexParameteriv', 'void', [(E('texParamTargets'), 'target'), (E('texVectorParams'), 'pname'),
                                (In('const GLint *', 'GL_INT', 'ogldCountTexParam(a.pname)',
                                    ('pname', TEX_PARAM_NAMED)), 'params')])
Fn('glTexImage3DEXT', 'void', [(E('texImageTargets3D'), 'target'), (I, 'level'),
                               (Enum('internalFormats'), 'internalformat'), (SZ, 'width'), (SZ, 'height'),
                               (SZ, 'depth'), (I, 'border'), (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                               (In('const void *', 'type',
                                   'ogldValidTexImage(ogldSizeUnpack(a.width, a.height, a.depth, a.format, a.type), '
                                   '3, a.target, a.level, static_cast<GLint>(a.internalformat), a.width, a.height, '
                                   'a.depth, a.border, a.format, a.type)'), 'pixels')])
Fn('glTexSubImage3DEXT', 'void', [(E('texTargets3D'), 'target'), (I, 'level'), (I, 'xoffset'), (I, 'yoffset'),
                                  (I, 'zoffset'), (SZ, 'width'), (SZ, 'height'), (SZ, 'depth'),
                                  (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                                  (In('const void *', 'type',
                                      'ogldValidTexSubImage(ogldSizeUnpack(a.width, a.height, a.depth, a.format, '
                                      'a.type), 3, a.target, a.level, a.xoffset, a.yoffset, a.zoffset, a.width, '
                                      'a.height, a.depth, a.format, a.type)'), 'pixels')])
Fn('glTexSubImage1D', 'void', [(E('texTargets1D'), 'target'), (I, 'level'), (I, 'xoffset'), (SZ, 'width'),
                               (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                               (In('const GLvoid *', 'type',
                                   'ogldValidTexSubImage(ogldSizeUnpack(a.width, 1, 1, a.format, a.type), 1, '
                                   'a.target, a.level, a.xoffset, 0, 0, a.width, 1, 1, a.format, a.type)'),
                                'pixels')])
Fn('glTexSubImage2D', 'void', [(E('texTargets2D'), 'target'), (I, 'level'), (I, 'xoffset'), (I, 'yoffset'),
                               (SZ, 'width'), (SZ, 'height'), (E('texFormats'), 'format'), (E('pixelTypes'), 'type'),
                               (In('const GLvoid *', 'type',
                                   'ogldValidTexSubImage(ogldSizeUnpack(a.width, a.height, 1, a.format, a.type), 2, '
                                   'a.target, a.level, a.xoffset, a.yoffset, 0, a.width, a.height, 1, a.format, '
                                   'a.type)'), 'pixels')])
Fn('glTranslated', 'void', [(D, 'x'), (D, 'y'), (D, 'z')])
Fn('glTranslatef', 'void', [(F, 'x'), (F, 'y'), (F, 'z')])
family('glVertex', (2, 3, 4), ('d', 'f', 'i', 's'), ('x', 'y', 'z', 'w'), ['vertex'])
Handwritten('glVertexPointer')
Fn('glViewport', 'void', [(I, 'x'), (I, 'y'), (SZ, 'width'), (SZ, 'height')])
Fn('glCopyTexSubImage3DEXT', 'void', [(E('texTargets3D'), 'target'), (I, 'level'), (I, 'xoffset'),
                                      (I, 'yoffset'), (I, 'zoffset'), (I, 'x'), (I, 'y'), (SZ, 'width'),
                                      (SZ, 'height')])

# ---------------------------------------------------------------------------
# What each call can change of the state table (glapi.STATE_REACH).  The
# calls named nowhere (glEnd, glCallList, glPopAttrib, the evaluators, ...)
# can change anything, and the whole table is asked after them.

StateReach('glAccum glAreTexturesResident glClear glCopyPixels glCopyTex* glDeleteLists glDrawPixels '
           'glFeedbackBuffer glFinish glFlush glGenLists glGenTextures glGet* glIsEnabled glIsList glIsTexture '
           'glPassThrough glPolygonOffset glPrioritizeTextures glReadPixels glSelectBuffer glTexImage* '
           'glTexSubImage* glPushClientAttrib glEnableClientState glDisableClientState glInterleavedArrays '
           'glColorPointer glEdgeFlagPointer glIndexPointer glNormalPointer glTexCoordPointer glVertexPointer')
StateReach('glFrustum glLoadIdentity glLoadMatrix[df] glMatrixMode glMultMatrix[df] glOrtho glPopMatrix '
           'glPushMatrix glRotate[df] glScale[df] glTranslate[df]', 'matrix')
# The current values; with GL_COLOR_MATERIAL on, a colour is the material's
# too.  Vertices, rectangles and array elements outside glBegin and glEnd
# are counted in with the calls that set current values.
StateReach('glColor[34]* glIndex[dfisu]* glNormal3* glTexCoord[1-4]* glEdgeFlag glEdgeFlagv glRasterPos* glBitmap '
           'glVertex[234]* glRect* glArrayElement glDrawArrays glDrawElements', 'current materials')
StateReach('glEnable glDisable', 'arg:cap materials')
StateReach('glColorMaterial', 'GL_COLOR_MATERIAL_FACE GL_COLOR_MATERIAL_PARAMETER materials')
StateReach('glBindTexture glDeleteTextures glTexParameter*', 'textures')
StateReach('glTexEnv*', 'tex_env')
StateReach('glTexGen*', 'tex_gen')
StateReach('glLight[fi]*', 'lights')
StateReach('glMaterial*', 'materials')
StateReach('glClipPlane', 'clip_planes')
StateReach('glMap[12][df]', 'maps')
StateReach('glMapGrid1*', 'GL_MAP1_GRID_DOMAIN GL_MAP1_GRID_SEGMENTS')
StateReach('glMapGrid2*', 'GL_MAP2_GRID_DOMAIN GL_MAP2_GRID_SEGMENTS')
StateReach('glPixelMap*', 'pixel_maps')
StateReach('glPolygonStipple', 'stipple')
StateReach('glFog* glLightModel* glPixelStore* glPixelTransfer*', 'arg:pname')
StateReach('glHint', 'arg:target')
StateReach('glPushAttrib', 'GL_ATTRIB_STACK_DEPTH')
StateReach('glInitNames glLoadName glPushName glPopName', 'GL_NAME_STACK_DEPTH')
StateReach('glAlphaFunc', 'GL_ALPHA_TEST_FUNC GL_ALPHA_TEST_REF')
StateReach('glBlendFunc', 'GL_BLEND_SRC GL_BLEND_DST')
StateReach('glClearAccum', 'GL_ACCUM_CLEAR_VALUE')
StateReach('glClearColor', 'GL_COLOR_CLEAR_VALUE')
StateReach('glClearDepth', 'GL_DEPTH_CLEAR_VALUE')
StateReach('glClearIndex', 'GL_INDEX_CLEAR_VALUE')
StateReach('glClearStencil', 'GL_STENCIL_CLEAR_VALUE')
StateReach('glColorMask', 'GL_COLOR_WRITEMASK')
StateReach('glCullFace', 'GL_CULL_FACE_MODE')
StateReach('glDepthFunc', 'GL_DEPTH_FUNC')
StateReach('glDepthMask', 'GL_DEPTH_WRITEMASK')
StateReach('glDepthRange', 'GL_DEPTH_RANGE')
StateReach('glDrawBuffer', 'GL_DRAW_BUFFER')
StateReach('glReadBuffer', 'GL_READ_BUFFER')
StateReach('glFrontFace', 'GL_FRONT_FACE')
StateReach('glIndexMask', 'GL_INDEX_WRITEMASK')
StateReach('glLineStipple', 'GL_LINE_STIPPLE_PATTERN GL_LINE_STIPPLE_REPEAT')
StateReach('glLineWidth', 'GL_LINE_WIDTH')
StateReach('glPointSize', 'GL_POINT_SIZE')
StateReach('glListBase', 'GL_LIST_BASE')
StateReach('glLogicOp', 'GL_LOGIC_OP_MODE')
StateReach('glPixelZoom', 'GL_ZOOM_X GL_ZOOM_Y')
StateReach('glPolygonMode', 'GL_POLYGON_MODE')
StateReach('glScissor', 'GL_SCISSOR_BOX')
StateReach('glViewport', 'GL_VIEWPORT')
StateReach('glShadeModel', 'GL_SHADE_MODEL')
StateReach('glStencilFunc', 'GL_STENCIL_FUNC GL_STENCIL_REF GL_STENCIL_VALUE_MASK')
StateReach('glStencilMask', 'GL_STENCIL_WRITEMASK')
StateReach('glStencilOp', 'GL_STENCIL_FAIL GL_STENCIL_PASS_DEPTH_FAIL GL_STENCIL_PASS_DEPTH_PASS')

# ---------------------------------------------------------------------------
# The slot order of the system GL's immediate-mode table.

PRIM_SLOTS = '''
glVertex3f glVertex3fv glVertex3d glVertex3dv glNormal3f glNormal3fv glNormal3d glNormal3dv glColor3f glColor3fv
glColor3d glColor3dv glVertex4f glVertex4fv glVertex4d glVertex4dv glColor4d glColor4dv glColor4f glColor4fv
glTexCoord3f glTexCoord3fv glTexCoord3d glTexCoord3dv glTexCoord4f glTexCoord4fv glTexCoord4d glTexCoord4dv
glTexCoord2f glTexCoord2fv glTexCoord2d glTexCoord2dv glVertex2f glVertex2fv glVertex2d glVertex2dv glVertex2i
glVertex2iv glVertex2s glVertex2sv glIndexf glIndexfv glIndexd glIndexdv glIndexi glIndexiv glIndexs glIndexsv
glIndexub glIndexubv glVertex3i glVertex3iv glVertex3s glVertex3sv glVertex4i glVertex4iv glVertex4s glVertex4sv
glNormal3i glNormal3iv glNormal3s glNormal3sv glNormal3b glNormal3bv glColor3i glColor3iv glColor3s glColor3sv
glColor3b glColor3bv glColor3ub glColor3ubv glColor3ui glColor3uiv glColor3us glColor3usv glColor4b glColor4bv
glColor4i glColor4iv glColor4s glColor4sv glColor4ub glColor4ubv glColor4ui glColor4uiv glColor4us glColor4usv
glTexCoord1f glTexCoord1fv glTexCoord1d glTexCoord1dv glTexCoord2s glTexCoord2sv glTexCoord2i glTexCoord2iv
glTexCoord1s glTexCoord1sv glTexCoord1i glTexCoord1iv glTexCoord3s glTexCoord3sv glTexCoord3i glTexCoord3iv
glTexCoord4s glTexCoord4sv glTexCoord4i glTexCoord4iv
'''.split()
assert len(PRIM_SLOTS) == 108, len(PRIM_SLOTS)

# ---------------------------------------------------------------------------
# GLX 1.2: ids 339..358.  Their wrappers are generated like the later GLX
# calls'; what is their own is in hooks (lib/glx/glx_wrappers.cc): the
# visual's registration and hint, context registration and its hint,
# make-current (the initialisation level, slow motion, the registry), the
# frame at the swap, and the font.

# The attributes of a visual (glXChooseVisual, glXGetConfig) and the visual
# types of GLX_X_VISUAL_TYPE_EXT (and GLX 1.3's GLX_X_VISUAL_TYPE).
Table('glxVisualAttribs',
      'GLX_USE_GL GLX_BUFFER_SIZE GLX_LEVEL GLX_RGBA GLX_DOUBLEBUFFER GLX_STEREO GLX_AUX_BUFFERS GLX_RED_SIZE '
      'GLX_GREEN_SIZE GLX_BLUE_SIZE GLX_ALPHA_SIZE GLX_DEPTH_SIZE GLX_STENCIL_SIZE GLX_ACCUM_RED_SIZE '
      'GLX_ACCUM_GREEN_SIZE GLX_ACCUM_BLUE_SIZE GLX_ACCUM_ALPHA_SIZE GLX_SAMPLES GLX_SAMPLE_BUFFERS '
      'GLX_VISUAL_CAVEAT_EXT GLX_X_VISUAL_TYPE_EXT GLX_TRANSPARENT_TYPE_EXT GLX_TRANSPARENT_INDEX_VALUE_EXT '
      'GLX_TRANSPARENT_RED_VALUE_EXT GLX_TRANSPARENT_GREEN_VALUE_EXT GLX_TRANSPARENT_BLUE_VALUE_EXT '
      'GLX_TRANSPARENT_ALPHA_VALUE_EXT')
Table('glxVisualTypes',
      'GLX_TRUE_COLOR_EXT GLX_DIRECT_COLOR_EXT GLX_PSEUDO_COLOR_EXT GLX_STATIC_COLOR_EXT GLX_GRAY_SCALE_EXT '
      'GLX_STATIC_GRAY_EXT')
Table('glxVisualCaveats', 'GLX_NONE_EXT GLX_SLOW_VISUAL_EXT GLX_NON_CONFORMANT_VISUAL_EXT')
Table('glxTransparentTypes', 'GLX_NONE_EXT GLX_TRANSPARENT_RGB_EXT GLX_TRANSPARENT_INDEX_EXT')
# A visual request names attributes without a value (flags), attributes with
# a number, and those of the visual extensions whose value is a name.
Table('glxVisualFlags', 'GLX_USE_GL GLX_RGBA GLX_DOUBLEBUFFER GLX_STEREO')
Table('glxVisualSizes',
      'GLX_BUFFER_SIZE GLX_LEVEL GLX_AUX_BUFFERS GLX_RED_SIZE GLX_GREEN_SIZE GLX_BLUE_SIZE GLX_ALPHA_SIZE '
      'GLX_DEPTH_SIZE GLX_STENCIL_SIZE GLX_ACCUM_RED_SIZE GLX_ACCUM_GREEN_SIZE GLX_ACCUM_BLUE_SIZE '
      'GLX_ACCUM_ALPHA_SIZE GLX_SAMPLES GLX_SAMPLE_BUFFERS GLX_TRANSPARENT_INDEX_VALUE_EXT '
      'GLX_TRANSPARENT_RED_VALUE_EXT GLX_TRANSPARENT_GREEN_VALUE_EXT GLX_TRANSPARENT_BLUE_VALUE_EXT '
      'GLX_TRANSPARENT_ALPHA_VALUE_EXT')
VISUAL_NAMED = {'GLX_X_VISUAL_TYPE_EXT': 'glxVisualTypes', 'GLX_VISUAL_CAVEAT_EXT': 'glxVisualCaveats',
                'GLX_TRANSPARENT_TYPE_EXT': 'glxTransparentTypes'}

DPY = (GDisplay(), 'dpy')
VI = (GText('XVisualInfo *', 'vi'), 'vis')

GlxFn('glXChooseVisual', 'XVisualInfo *',
      [DPY, (GInt('int'), 'screen'),
       (GVisualList('glxVisualFlags', 'glxVisualSizes', VISUAL_NAMED), 'attribList')],
      hooks=['post', 'after'])
GlxFn('glXCopyContext', 'void', [DPY, (GHandle('GLXContext', shown='srcContext'), 'src'),
                                 (GHandle('GLXContext', shown='destContext'), 'dst'), (GInt('unsigned long'), 'mask')])
GlxFn('glXCreateContext', 'GLXContext', [DPY, VI, (GHandle('GLXContext'), 'shareList'), (GInt('Bool'), 'direct')],
      trace='create_context', hooks=['post', 'after'])
GlxFn('glXCreateGLXPixmap', 'GLXPixmap', [DPY, VI, (GHandle('Pixmap'), 'pixmap')], hooks=['post'])
GlxFn('glXDestroyContext', 'void', [DPY, (GHandle('GLXContext'), 'ctx')], hooks=['post'])
GlxFn('glXDestroyGLXPixmap', 'void', [DPY, (GHandle('GLXPixmap'), 'pix')], hooks=['post'])
GlxFn('glXGetClientString', 'const char *', [DPY, (GInt('int'), 'name')])
# The trace keeps the configuration query as a comment: its value buffer is
# of no use to the replay.
GlxFn('glXGetConfig', 'int', [DPY, VI, (GEnum('glxConfigQueries', warn=True), 'attrib'),
                              (GValue('int *', 'GL_INT', 1, 'ogldGlxConfigHasValue(a.attrib)'), 'value')])
GlxFn('glXGetCurrentContext', 'GLXContext', [])
GlxFn('glXGetCurrentDrawable', 'GLXDrawable', [])
GlxFn('glXIsDirect', 'Bool', [DPY, (GHandle('GLXContext'), 'ctx')])
GlxFn('glXMakeCurrent', 'Bool', [DPY, (GDrawable('GLXDrawable'), 'drawable'), (GContext(), 'ctx')],
      trace='make_current', hooks=['first', 'before', 'post', 'after'])
GlxFn('glXQueryExtension', 'Bool', [DPY, (GOut('int *'), 'errorBase'), (GOut('int *'), 'eventBase')])
GlxFn('glXQueryExtensionsString', 'const char *', [DPY, (GInt('int'), 'screen')])
GlxFn('glXQueryServerString', 'const char *', [DPY, (GInt('int'), 'screen'), (GInt('int'), 'name')])
GlxFn('glXQueryVersion', 'Bool', [DPY, (GOut('int *'), 'major'), (GOut('int *'), 'minor')])
# The frame's end: the replay swaps the window it made for the drawable.
# A swap's text is kept unformed with the frame's calls.
GlxFn('glXSwapBuffers', 'void', [DPY, (GReplayDrawable('GLXDrawable'), 'drawable')], trace='replay', spaced=True,
      kept=True, hooks=['real', 'post'])
GlxFn('glXUseXFont', 'void', [(GHandle('Font'), 'font'), (GInt('int'), 'first'), (GInt('int'), 'count'),
                              (GInt('int'), 'listBase')], trace='replaces', replay='UseXFont', hooks=['after'])
GlxFn('glXWaitGL', 'void', [])
GlxFn('glXWaitX', 'void', [])

# ---------------------------------------------------------------------------
# GLX 1.3 and 1.4, and the extension calls programs fetch to make their
# contexts: ids 359..379, beyond the 359 the stored formats list.

Table('glxConfigAttribs',
      'GLX_FBCONFIG_ID GLX_BUFFER_SIZE GLX_LEVEL GLX_DOUBLEBUFFER GLX_STEREO GLX_AUX_BUFFERS GLX_RED_SIZE '
      'GLX_GREEN_SIZE GLX_BLUE_SIZE GLX_ALPHA_SIZE GLX_DEPTH_SIZE GLX_STENCIL_SIZE GLX_ACCUM_RED_SIZE '
      'GLX_ACCUM_GREEN_SIZE GLX_ACCUM_BLUE_SIZE GLX_ACCUM_ALPHA_SIZE GLX_RENDER_TYPE GLX_DRAWABLE_TYPE '
      'GLX_X_RENDERABLE GLX_X_VISUAL_TYPE GLX_CONFIG_CAVEAT GLX_TRANSPARENT_TYPE GLX_TRANSPARENT_INDEX_VALUE '
      'GLX_TRANSPARENT_RED_VALUE GLX_TRANSPARENT_GREEN_VALUE GLX_TRANSPARENT_BLUE_VALUE '
      'GLX_TRANSPARENT_ALPHA_VALUE GLX_VISUAL_ID GLX_SCREEN GLX_MAX_PBUFFER_WIDTH GLX_MAX_PBUFFER_HEIGHT '
      'GLX_MAX_PBUFFER_PIXELS GLX_SAMPLE_BUFFERS GLX_SAMPLES GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB')
# Since GLX 1.3 a visual's configuration answers glXGetConfig for every
# attribute it has, as glxinfo asks (and the swap method of OML_swap_method).
_visual, _config = (__import__('glapi').TABLES[t] for t in ('glxVisualAttribs', 'glxConfigAttribs'))
Table('glxConfigQueries', _visual + [n for n in _config if n not in _visual] + ['GLX_SWAP_METHOD_OML'])
Table('glxContextAttribs',
      'GLX_CONTEXT_MAJOR_VERSION_ARB GLX_CONTEXT_MINOR_VERSION_ARB GLX_CONTEXT_FLAGS_ARB '
      'GLX_CONTEXT_PROFILE_MASK_ARB GLX_RENDER_TYPE')
Table('glxDrawableAttribs',
      'GLX_PBUFFER_WIDTH GLX_PBUFFER_HEIGHT GLX_PRESERVED_CONTENTS GLX_LARGEST_PBUFFER GLX_WIDTH GLX_HEIGHT '
      'GLX_FBCONFIG_ID GLX_EVENT_MASK')
Table('glxContextQueries', 'GLX_FBCONFIG_ID GLX_RENDER_TYPE GLX_SCREEN')
Table('glxRenderTypes', 'GLX_RGBA_TYPE GLX_COLOR_INDEX_TYPE')

CONFIG = (GHandle('GLXFBConfig'), 'config')
SHARE = (GContext(), 'share')
DIRECT = (GInt('Bool'), 'direct')

GlxFn('glXChooseFBConfig', 'GLXFBConfig *', [DPY, (GInt('int'), 'screen'), (GList('glxConfigAttribs'), 'attribList'),
                                             (GOut('int *'), 'nelements')])
GlxFn('glXGetFBConfigs', 'GLXFBConfig *', [DPY, (GInt('int'), 'screen'), (GOut('int *'), 'nelements')])
GlxFn('glXGetFBConfigAttrib', 'int', [DPY, CONFIG, (GEnum('glxConfigAttribs'), 'attribute'),
                                      (GOut('int *'), 'value')])
GlxFn('glXGetVisualFromFBConfig', 'XVisualInfo *', [DPY, CONFIG])
GlxFn('glXCreateNewContext', 'GLXContext', [DPY, CONFIG, (GEnum('glxRenderTypes'), 'renderType'), SHARE, DIRECT],
      trace='create_context', hooks=['post', 'after'])
GlxFn('glXCreateContextAttribsARB', 'GLXContext', [DPY, CONFIG, SHARE, DIRECT,
                                                   (GList('glxContextAttribs'), 'attribList')],
      trace='create_context', hooks=['post', 'after'])
GlxFn('glXMakeContextCurrent', 'Bool', [DPY, (GDrawable('GLXDrawable'), 'draw'), (GDrawable('GLXDrawable'), 'read'),
                                        (GContext(), 'ctx')],
      trace='make_current', hooks=['first', 'before', 'post', 'after'])
GlxFn('glXGetCurrentReadDrawable', 'GLXDrawable', [])
GlxFn('glXGetCurrentDisplay', 'Display *', [])
GlxFn('glXCreateWindow', 'GLXWindow', [DPY, CONFIG, (GHandle('Window'), 'win'),
                                       (GList('glxDrawableAttribs'), 'attribList')], hooks=['post'])
GlxFn('glXDestroyWindow', 'void', [DPY, (GHandle('GLXWindow'), 'window')], hooks=['post'])
GlxFn('glXCreatePixmap', 'GLXPixmap', [DPY, CONFIG, (GHandle('Pixmap'), 'pixmap'),
                                       (GList('glxDrawableAttribs'), 'attribList')], hooks=['post'])
GlxFn('glXDestroyPixmap', 'void', [DPY, (GHandle('GLXPixmap'), 'pixmap')], trace='forget_drawable',
      hooks=['post'])
GlxFn('glXCreatePbuffer', 'GLXPbuffer', [DPY, CONFIG, (GList('glxDrawableAttribs'), 'attribList')], hooks=['post'])
GlxFn('glXDestroyPbuffer', 'void', [DPY, (GHandle('GLXPbuffer'), 'pbuf')], trace='forget_drawable',
      hooks=['post'])
GlxFn('glXQueryDrawable', 'void', [DPY, (GHandle('GLXDrawable'), 'draw'), (GEnum('glxDrawableAttribs'), 'attribute'),
                                   (GOut('unsigned int *'), 'value')])
GlxFn('glXQueryContext', 'int', [DPY, (GContext(), 'ctx'), (GEnum('glxContextQueries'), 'attribute'),
                                 (GOut('int *'), 'value')])
GlxFn('glXSelectEvent', 'void', [DPY, (GHandle('GLXDrawable'), 'draw'), (GHandle('unsigned long'), 'mask')])
GlxFn('glXGetSelectedEvent', 'void', [DPY, (GHandle('GLXDrawable'), 'draw'), (GOut('unsigned long *'), 'mask')])
GlxFn('glXGetProcAddress', '__GLXextFuncPtr', [(GName(), 'procName')], hooks=['call'])
GlxFn('glXGetProcAddressARB', '__GLXextFuncPtr', [(GName(), 'procName')], hooks=['call'])
