"""Checks the matte arithmetic and the head finder on small synthetic renders.

Run from the project root: /usr/bin/python3 -m unittest tools.portraits.test_matte
"""
import unittest

import numpy as np

from . import matte


def over(colour, alpha, backdrop):
    """What the camera sees: a figure of `colour` with coverage `alpha` over a flat backdrop."""
    a = np.asarray(alpha, np.float64)[..., None]
    return np.round(np.asarray(colour, np.float64) * a + backdrop * (1 - a)).astype(np.uint8)


class MatteTest(unittest.TestCase):
    def test_coverage_and_colour_come_back(self):
        # opaque, half-covered edge, faint edge and empty pixels, in colours near both backdrops
        colour = np.array([[[230, 20, 30], [240, 240, 240], [10, 10, 20], [0, 0, 0]]], np.float64)
        alpha = np.array([[1.0, 0.5, 0.25, 0.0]])
        rgba = matte.matte(over(colour, alpha, 0.0), over(colour, alpha, 255.0))
        np.testing.assert_allclose(rgba[0, :, 3], [255, 128, 64, 0], atol=2)
        np.testing.assert_allclose(rgba[0, 0, :3], [230, 20, 30], atol=2)
        np.testing.assert_allclose(rgba[0, 1, :3], [240, 240, 240], atol=4)
        self.assertEqual(rgba[0, 3].tolist(), [0, 0, 0, 0])

    def test_outline_surrounds_without_covering_the_figure(self):
        rgba = np.zeros((21, 21, 4), np.uint8)
        rgba[8:13, 8:13] = [200, 100, 50, 255]
        out = matte.outlined(rgba, 3.0)
        self.assertEqual(out[10, 10].tolist(), [200, 100, 50, 255])   # the figure stays as it was
        self.assertEqual(out[10, 6].tolist()[3], 255)                  # solid ink two pixels out
        self.assertEqual(out[10, 6].tolist()[:3], matte.INK.astype(int).tolist())
        self.assertTrue(0 < out[10, 5, 3] < 255)                       # a soft edge at the radius
        self.assertEqual(out[10, 4].tolist()[3], 0)                    # nothing further out
        self.assertEqual(out[3, 3].tolist()[3], 0)                     # round corners, not square

    def test_head_frame_finds_the_top_and_centre(self):
        rgba = np.zeros((100, 80, 4), np.uint8)
        rgba[20:40, 30:50, 3] = 255       # head
        rgba[40:100, 10:70, 3] = 255      # shoulders below the band
        info = matte.head_frame(rgba, 16)
        self.assertEqual((info["top"], info["cx"], info["head_w"]), (20, 39.5, 20))


if __name__ == "__main__":
    unittest.main()
