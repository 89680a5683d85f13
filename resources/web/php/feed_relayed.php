<?php
// The feed's text as the page's PHP fetched it (feed_fetch.php), for the feed calendar's
// script: safe inside the script element, whatever the feed holds.
?>
/*@begin@*/
      var feed = <?php echo json_encode($dayloom_feed['text'], JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE); ?>;
      var feedText = feed === null ? Promise.reject() : Promise.resolve(feed);
